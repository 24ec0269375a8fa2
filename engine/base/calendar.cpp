/*
 * Converts dates between fields, a sortable number and text, and gives today's date from the
 * system clock or from a fixed date. Conversions check the result with isValid(); a failed one
 * yields 0 or the all-zero date, which is itself invalid, so callers can test for it.
 */
#include "engine/base/calendar.h"

#include <cstdio>
#include <ctime>

namespace engine {

namespace {

constexpr int kFirstYear = 1, kLastYear = 9999;

// 2024 and 2000 are leap years, 1900 is not.
bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; isValid() checks that before calling.
int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool LocalDate::isValid() const {
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

int LocalDate::toNumber() const {
    return isValid() ? year * 10000 + month * 100 + day : 0;
}

LocalDate LocalDate::fromNumber(int number) {
    // 20240229 splits into 2024, then 202402 % 100 = 2, then 29.
    const LocalDate date{number / 10000, number / 100 % 100, number % 100};
    return number > 0 && date.isValid() ? date : LocalDate{};
}

LocalDate LocalDate::parse(const char* text) {
    LocalDate date;
    int consumed = 0;
    // %n stores the characters read and is not counted in the 3. Requiring 10 and the end of the
    // text refuses "2024-1-05" and trailing characters.
    if (text == nullptr ||
        std::sscanf(text, "%4d-%2d-%2d%n", &date.year, &date.month, &date.day, &consumed) != 3 ||
        text[consumed] != '\0' || consumed != 10)
        return LocalDate{};
    return date.isValid() ? date : LocalDate{};
}

bool LocalDate::operator==(const LocalDate& other) const {
    return year == other.year && month == other.month && day == other.day;
}

Calendar& Calendar::getInstance() {
    static Calendar instance;
    return instance;
}

LocalDate Calendar::today() const {
    if (fixed_) return fixedDate_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return LocalDate{};
    // tm_year counts from 1900 and tm_mon from 0.
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Calendar::setToday(const LocalDate& date) {
    fixed_ = true;
    fixedDate_ = date;
}

void Calendar::useWallDate() {
    fixed_ = false;
}

}  // namespace engine
