#pragma once

namespace engine {

/// A day of the local calendar.
struct LocalDate {
    int year = 0;
    int month = 0;  ///< 1 to 12
    int day = 0;    ///< 1 to 31

    bool isValid() const;
    /// year x 10000 + month x 100 + day: one number that orders and compares whole dates.
    int toNumber() const;
    /// The date a toNumber() gives back; an invalid date for a number that is no date.
    static LocalDate fromNumber(int number);
    /// "YYYY-MM-DD"; an invalid date for any other text or a day that does not exist.
    static LocalDate parse(const char* text);
    bool operator==(const LocalDate& other) const;
    bool operator!=(const LocalDate& other) const { return !(*this == other); }
};

/// Today's date: the wall calendar's local date in play, or a fixed date that tests and scripts set.
class Calendar final {
public:
    static Calendar& getInstance();

    /// Today, local time.
    LocalDate today() const;
    /// From now on today() is `date`, whatever the wall calendar says.
    void setToday(const LocalDate& date);
    /// Back to the wall calendar.
    void useWallDate();

private:
    Calendar() = default;

    bool fixed_ = false;
    LocalDate fixedDate_;
};

}  // namespace engine
