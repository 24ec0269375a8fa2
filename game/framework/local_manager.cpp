/*
 * Moves the game's progress between fields in memory and the engine's key-value store. onReadLocal
 * fills the fields at start, the getters and setters then work on memory alone, and a changed
 * value reaches the store only when the onWriteLocal_ method of its area runs. Those methods write
 * the fields as they stand, so one called before the start-up read would put defaults over saved
 * progress. Access by id goes through readRecord and writeRecord, which share one range check.
 */
#include "game/framework/local_manager.h"

#include <cstddef>

#include "engine/base/log.h"
#include "engine/io/user_default.h"
#include "game/framework/language_manager.h"
#include "game/framework/sound_manager.h"

namespace {

engine::UserDefault& store() {
    return engine::UserDefault::getInstance();
}

// The id of the record at an index of its list; ids count from 1.
int recordId(std::size_t index) {
    return static_cast<int>(index) + 1;
}

// The index of an id in a list of `count` records, or false (with a log line) for an id outside it.
bool recordIndex(int id, std::size_t count, const char* area, std::size_t& index) {
    // Without the lower bound, id 0 would pass the second comparison and the subtraction would
    // wrap to a huge index. With a count of 5, id 5 gives index 4, while 0 and 6 are refused and
    // leave `index` untouched.
    if (id >= 1 && static_cast<std::size_t>(id) <= count) {
        index = static_cast<std::size_t>(id) - 1;
        return true;
    }
    engine::Log::warning("LOCAL", std::string(area) + " [" + std::to_string(id) + "]: no such record");
    return false;
}

// N comes from the array's own type, so the range check follows the count constants in the header.
// A refused id yields T(): false for a flag, a record at 0, 0 and not open for a trophy.
template <class T, std::size_t N>
T readRecord(const std::array<T, N>& records, int id, const char* area) {
    std::size_t index = 0;
    return recordIndex(id, N, area, index) ? records[index] : T();
}

template <class T, std::size_t N>
void writeRecord(std::array<T, N>& records, int id, const T& value, const char* area) {
    std::size_t index = 0;
    if (recordIndex(id, N, area, index)) records[index] = value;
}

template <std::size_t N>
void readOpenFlags(std::array<bool, N>& flags, const char* prefix) {
    for (std::size_t i = 0; i < N; ++i) {
        // A key missing from the store reads as false, so on a first run nothing here is open. For
        // the daily flags, index 0 is read from daily1_open.
        flags[i] = store().getBoolForKey(
            LocalManager::getRecordKey(prefix, recordId(i), LocalManager::kOpenSuffix), false);
    }
}

template <std::size_t N>
void writeOpenFlags(const std::array<bool, N>& flags, const char* prefix) {
    for (std::size_t i = 0; i < N; ++i) {
        store().setBoolForKey(LocalManager::getRecordKey(prefix, recordId(i), LocalManager::kOpenSuffix),
                              flags[i]);
    }
}

}  // namespace

// Reads and writes both build their keys here, so a changed format would leave records already
// saved unread. Nothing separates prefix from id: a prefix ending in a digit could collide with
// another area, as "map1" with 2 and "map" with 12 do.
std::string LocalManager::getRecordKey(const std::string& prefix, int id, const std::string& suffix) {
    return prefix + std::to_string(id) + suffix;
}

void LocalManager::onReadLocal() {
    setAchievementNum(store().getIntegerForKey(kAchievementNumKey, 0));
    setRewardVideoStepNum(store().getIntegerForKey(kRewardVideoStepNumKey, 0));
    LanguageManager::getInstance()->onReadLocal();
    // Every level ends the start-up open, whatever the store holds.
    mapOpen_.fill(true);
    readOpenFlags(collectionOpen_, kCollectionPrefix);
    for (std::size_t i = 0; i < trophies_.size(); ++i) {
        LocalTrophyRecord& trophy = trophies_[i];
        trophy.x = store().getIntegerForKey(getRecordKey(kTrophyPrefix, recordId(i), kXSuffix), 0);
        trophy.y = store().getIntegerForKey(getRecordKey(kTrophyPrefix, recordId(i), kYSuffix), 0);
        trophy.open = store().getBoolForKey(getRecordKey(kTrophyPrefix, recordId(i), kOpenSuffix), false);
    }
    setDailyTime(store().getIntegerForKey(kDailyTimeKey, 0));
    setDailyDate(store().getIntegerForKey(kDailyDateKey, 0));
    readOpenFlags(dailyOpen_, kDailyPrefix);
    SoundManager::getInstance()->onReadLocal();
}

void LocalManager::onWriteLocal_Achievement() {
    store().setIntegerForKey(kAchievementNumKey, achievementNum_);
}

void LocalManager::onWriteLocal_RewardVideo() {
    store().setIntegerForKey(kRewardVideoStepNumKey, rewardVideoStepNum_);
}

// Each area's keys go to the store in one transaction: a kill never leaves a trophy half moved or a day
// half claimed.
void LocalManager::onWriteLocal_Map() {
    // The named local keeps the batch alive until the function returns, around every write in the
    // loop; an unnamed temporary would be gone before the first one.
    const engine::UserDefault::Batch batch(store());
    writeOpenFlags(mapOpen_, kMapPrefix);
}

void LocalManager::onWriteLocal_Collect() {
    const engine::UserDefault::Batch batch(store());
    writeOpenFlags(collectionOpen_, kCollectionPrefix);
}

void LocalManager::onWriteLocal_Trophy() {
    const engine::UserDefault::Batch batch(store());
    for (std::size_t i = 0; i < trophies_.size(); ++i) {
        const LocalTrophyRecord& trophy = trophies_[i];
        store().setIntegerForKey(getRecordKey(kTrophyPrefix, recordId(i), kXSuffix), trophy.x);
        store().setIntegerForKey(getRecordKey(kTrophyPrefix, recordId(i), kYSuffix), trophy.y);
        store().setBoolForKey(getRecordKey(kTrophyPrefix, recordId(i), kOpenSuffix), trophy.open);
    }
}

void LocalManager::onWriteLocal_Daily() {
    const engine::UserDefault::Batch batch(store());
    store().setIntegerForKey(kDailyTimeKey, dailyTime_);
    store().setIntegerForKey(kDailyDateKey, dailyDate_);
    writeOpenFlags(dailyOpen_, kDailyPrefix);
}

bool LocalManager::getMapOpen(int id) const {
    return readRecord(mapOpen_, id, "map");
}

void LocalManager::setMapOpen(int id, bool value) {
    writeRecord(mapOpen_, id, value, "map");
}

bool LocalManager::getCollectionOpen(int id) const {
    return readRecord(collectionOpen_, id, "collection");
}

void LocalManager::setCollectionOpen(int id, bool value) {
    writeRecord(collectionOpen_, id, value, "collection");
}

LocalTrophyRecord LocalManager::getTrophy(int id) const {
    return readRecord(trophies_, id, "trophy");
}

// Replaces the whole record. To change only the place, take the copy from getTrophy, edit it and
// pass it back; a fresh record would reset `open` to false.
void LocalManager::setTrophy(int id, const LocalTrophyRecord& value) {
    writeRecord(trophies_, id, value, "trophy");
}

bool LocalManager::getDailyOpen(int id) const {
    return readRecord(dailyOpen_, id, "daily");
}

void LocalManager::setDailyOpen(int id, bool value) {
    writeRecord(dailyOpen_, id, value, "daily");
}
