#pragma once

#include <array>
#include <string>

#include "game/base/singleton.h"

/// One trophy as the store keeps it: its place on the shelf and whether it has been won.
struct LocalTrophyRecord {
    int x = 0;
    int y = 0;
    bool open = false;
};

/// Reads every persisted key once at start and writes each area back when its owner changes it. The
/// records of the level map, cards, trophies, daily rewards, achievement points and the rewarded-video
/// counter are kept here between the start-up read and their writes; ids count from 1. The language and the
/// sound switch keep their own keys and are handed the start-up read.
class LocalManager final : public Singleton<LocalManager> {
public:
    static constexpr int kMapLevelCount = 6;
    static constexpr int kCollectionCardCount = 12;
    static constexpr int kTrophyCount = 5;
    static constexpr int kDailyDayCount = 7;

    static constexpr const char* kAchievementNumKey = "achievementNum";
    static constexpr const char* kRewardVideoStepNumKey = "rewardVideoStepNum";
    static constexpr const char* kDailyTimeKey = "dailyTime";
    /// The whole date of the last daily claim (year x 10000 + month x 100 + day), kept beside the day of
    /// the month so that a claim a month later on the same day still counts as new.
    static constexpr const char* kDailyDateKey = "dailyDate";
    static constexpr const char* kMapPrefix = "map";
    static constexpr const char* kCollectionPrefix = "collection";
    static constexpr const char* kTrophyPrefix = "trophy";
    static constexpr const char* kDailyPrefix = "daily";
    static constexpr const char* kOpenSuffix = "_open";
    static constexpr const char* kXSuffix = "_x";
    static constexpr const char* kYSuffix = "_y";

    LocalManager(const LocalManager&) = delete;
    LocalManager& operator=(const LocalManager&) = delete;

    /// A record's key: prefix, id in plain decimal and suffix, joined ("trophy" 3 "_x" gives trophy3_x).
    static std::string getRecordKey(const std::string& prefix, int id, const std::string& suffix);

    /// The start-up read of every key, in order; the language and the sound switch read theirs in its place.
    void onReadLocal();

    /// Writes "achievementNum".
    void onWriteLocal_Achievement();
    /// Writes "rewardVideoStepNum".
    void onWriteLocal_RewardVideo();
    /// Writes "map" id "_open" for every level.
    void onWriteLocal_Map();
    /// Writes "collection" id "_open" for every card.
    void onWriteLocal_Collect();
    /// Writes "trophy" id "_x", "_y" and "_open" for every trophy.
    void onWriteLocal_Trophy();
    /// Writes "dailyTime" and "dailyDate", then "daily" id "_open" for every day.
    void onWriteLocal_Daily();

    /// Achievement points.
    int getAchievementNum() const { return achievementNum_; }
    void setAchievementNum(int value) { achievementNum_ = value; }
    /// Rewarded-video counter.
    int getRewardVideoStepNum() const { return rewardVideoStepNum_; }
    void setRewardVideoStepNum(int value) { rewardVideoStepNum_ = value; }
    /// Level id (1 to 6) open; an unknown id reads false and is not stored.
    bool getMapOpen(int id) const;
    void setMapOpen(int id, bool value);
    /// Card id (1 to 12) open; an unknown id reads false and is not stored.
    bool getCollectionOpen(int id) const;
    void setCollectionOpen(int id, bool value);
    /// Trophy id (1 to 5) with its shelf place; an unknown id reads the empty record and is not stored.
    LocalTrophyRecord getTrophy(int id) const;
    void setTrophy(int id, const LocalTrophyRecord& value);
    /// Day of the month of the last daily claim, 0 for never.
    int getDailyTime() const { return dailyTime_; }
    void setDailyTime(int value) { dailyTime_ = value; }
    /// Whole date of the last daily claim as a number, 0 for none (a store from before it was kept).
    int getDailyDate() const { return dailyDate_; }
    void setDailyDate(int value) { dailyDate_ = value; }
    /// Daily reward id (1 to 7) claimed; an unknown id reads false and is not stored.
    bool getDailyOpen(int id) const;
    void setDailyOpen(int id, bool value);

private:
    friend class Singleton<LocalManager>;
    LocalManager() = default;

    int achievementNum_ = 0;
    int rewardVideoStepNum_ = 0;
    std::array<bool, kMapLevelCount> mapOpen_{};
    std::array<bool, kCollectionCardCount> collectionOpen_{};
    std::array<LocalTrophyRecord, kTrophyCount> trophies_{};
    int dailyTime_ = 0;
    int dailyDate_ = 0;
    std::array<bool, kDailyDayCount> dailyOpen_{};
};
