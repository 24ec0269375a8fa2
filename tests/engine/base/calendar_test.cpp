/*
 * Checks that dates are read strictly, that they survive being turned into a number and back, and
 * that today's date can be fixed and released again.
 */
#include "engine/base/calendar.h"

#include <gtest/gtest.h>

namespace {

using engine::Calendar;
using engine::LocalDate;

TEST(CalendarTest, DatesAreParsedOnlyWhenTheyExist) {
    struct Case {
        const char* text;
        LocalDate expected;
    };
    // An empty LocalDate marks a refused text. 2028 is a leap year and 2027 is not; months need
    // two digits, and nothing may follow the day.
    for (const Case& c :
         {Case{"2026-12-26", {2026, 12, 26}}, Case{"2028-02-29", {2028, 2, 29}}, Case{"2027-02-29", {}},
          Case{"2027-04-31", {}}, Case{"2027-13-01", {}}, Case{"2027-1-05", {}}, Case{"2027-01-05x", {}},
          Case{"", {}}, Case{"0000-01-01", {}}}) {
        EXPECT_EQ(LocalDate::parse(c.text), c.expected) << c.text;
    }
    EXPECT_FALSE(LocalDate::parse(nullptr).isValid());
}

TEST(CalendarTest, ADateSurvivesItsNumberAndABadNumberIsNoDate) {
    const LocalDate date{2027, 3, 31};
    // 2027 * 10000 + 3 * 100 + 31.
    EXPECT_EQ(date.toNumber(), 20270331);
    EXPECT_EQ(LocalDate::fromNumber(date.toNumber()), date);
    for (int bad : {0, -20270331, 20270231, 99999999, 31})
        EXPECT_FALSE(LocalDate::fromNumber(bad).isValid()) << bad;
}

TEST(CalendarTest, ASetDateHoldsUntilTheWallCalendarIsAskedAgain) {
    Calendar& calendar = Calendar::getInstance();
    calendar.setToday(LocalDate{2027, 1, 31});
    EXPECT_EQ(calendar.today(), (LocalDate{2027, 1, 31}));
    // The calendar is shared, so the fixed date must not stay behind for other tests.
    calendar.useWallDate();
    EXPECT_TRUE(calendar.today().isValid());
}

}  // namespace
