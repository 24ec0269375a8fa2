#pragma once

#include <vector>

#include "engine/base/calendar.h"
#include "game/base/singleton.h"

/// One day of the reward calendar: its number (the tag of its nodes) and whether it has been claimed.
struct DAILY_TYPE {
    int day = 0;
    bool open = false;
};

/// The seven-day reward calendar: on each new day the next day is claimed, and after the seventh the
/// calendar starts again.
class DailyManager : public Singleton<DailyManager> {
public:
    static constexpr int kDayCount = 7;
    static constexpr int kLastDayOfMonth = 31;

    DailyManager(const DailyManager&) = delete;
    DailyManager& operator=(const DailyManager&) = delete;
    virtual ~DailyManager() = default;

    /// All seven days again, unclaimed.
    void onInitDaily();
    /// Claims that day, when unclaimed, and saves the calendar.
    void onOpenDaily(int day);
    /// The claim of today: true when a day was claimed, false when today's claim was made already.
    bool onOpenDailyView();
    /// A copy of the day's record; an unknown day gives an unclaimed record with that number.
    DAILY_TYPE getDaily(int day) const;

    /// Day of the month (1 to 31) of the last claim; 0 for never.
    virtual int getDailyTime() const { return dailyTime; }
    virtual void setDailyTime(int day) { dailyTime = day; }

private:
    friend class Singleton<DailyManager>;
    /// The days, with the claims read from the store at start.
    DailyManager();

    void load();
    void save() const;
    bool claimedToday(const engine::LocalDate& today) const;
    void claim(int day, const engine::LocalDate& today);

    int dailyTime = 0;
    /// The whole date of the last claim; invalid when the store had only the day of the month.
    engine::LocalDate dailyDate;
    std::vector<DAILY_TYPE> days;
};
