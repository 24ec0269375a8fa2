/*
 * Keeps the reward calendar in memory and mirrors it to the local store, reading it once at
 * construction and writing it whole when a day opens. The choice of the day to claim rests on the
 * date of the last claim and on the first record still unclaimed.
 */
#include "game/progress/daily_manager.h"

#include "engine/base/log.h"
#include "game/framework/local_manager.h"

namespace {

static_assert(DailyManager::kDayCount == LocalManager::kDailyDayCount, "the store keeps every day");

}  // namespace

DailyManager::DailyManager() {
    onInitDaily();
    load();
}

void DailyManager::onInitDaily() {
    days.clear();
    for (int day = 1; day <= kDayCount; ++day) days.push_back(DAILY_TYPE{day, false});
}

void DailyManager::load() {
    const LocalManager* local = LocalManager::getInstance();
    const int stored = local->getDailyTime();
    if (stored < 0 || stored > kLastDayOfMonth) {
        engine::Log::warning(
            "DAILY", "stored day of the month " + std::to_string(stored) + " is no day; read as never");
        setDailyTime(0);
    } else {
        setDailyTime(stored);
    }
    dailyDate = engine::LocalDate::fromNumber(local->getDailyDate());
    // The day of the month is stored twice, and a whole date that disagrees is dropped: a date on
    // the 14th beside a stored 15 leaves only the 15 for claimedToday to compare.
    if (dailyDate.isValid() && dailyDate.day != getDailyTime()) dailyDate = engine::LocalDate{};
    for (DAILY_TYPE& day : days) day.open = local->getDailyOpen(day.day);
}

void DailyManager::save() const {
    LocalManager* local = LocalManager::getInstance();
    local->setDailyTime(getDailyTime());
    local->setDailyDate(dailyDate.toNumber());
    for (const DAILY_TYPE& day : days) local->setDailyOpen(day.day, day.open);
    local->onWriteLocal_Daily();
}

void DailyManager::onOpenDaily(int day) {
    bool changed = false;
    for (DAILY_TYPE& record : days) {
        if (record.day == day && !record.open) {
            record.open = true;
            changed = true;
        }
    }
    if (changed) save();
}

bool DailyManager::claimedToday(const engine::LocalDate& today) const {
    // A store from before whole dates were kept can only say the day of the month.
    if (dailyDate.isValid()) return dailyDate == today;
    return getDailyTime() == today.day;
}

void DailyManager::claim(int day, const engine::LocalDate& today) {
    // Both dates are set before onOpenDaily, because its save writes them along with the flag.
    setDailyTime(today.day);
    dailyDate = today;
    onOpenDaily(day);
}

bool DailyManager::onOpenDailyView() {
    const engine::LocalDate today = engine::Calendar::getInstance().today();
    if (!today.isValid()) {
        engine::Log::warning("DAILY", "no date for today; nothing claimed");
        return false;
    }
    if (getDailyTime() == 0) {
        claim(1, today);
        return true;
    }
    if (claimedToday(today)) return false;
    // With days 1 to 3 claimed this takes day 4, however many dates were skipped since the last
    // claim.
    for (const DAILY_TYPE& record : days) {
        if (!record.open) {
            claim(record.day, today);
            return true;
        }
    }
    // All seven are claimed. Without the fresh start onOpenDaily would find day 1 open and save
    // nothing.
    onInitDaily();
    claim(1, today);
    return true;
}

DAILY_TYPE DailyManager::getDaily(int day) const {
    for (const DAILY_TYPE& record : days) {
        if (record.day == day) return record;
    }
    return DAILY_TYPE{day, false};
}
