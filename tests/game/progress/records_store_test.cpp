/*
 * Checks that the progress records survive being read again from the user store, that one damaged
 * value falls back without disturbing the other records, and that the points stop at the int
 * limit. The tests write through the managers or straight into the store under a record's key,
 * then call restart(), which drops the managers and has LocalManager read the store again.
 * Managers must be fetched anew after that call.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/progress/achievement_manager.h"
#include "game/progress/collection_manager.h"
#include "game/progress/daily_manager.h"
#include "game/progress/map_manager.h"
#include "game/progress/trophy_manager.h"
#include "tests/game/progress/records_fixture.h"

namespace {

using testing_support::RecordsTest;

class RecordsStoreTest : public RecordsTest {};

TEST_F(RecordsStoreTest, TheRecordsComeBackAfterARestart) {
    AchievementManager::getInstance()->addAchievementNum(95, 0, 0, 0, 0);
    setToday(2027, 6, 1);
    DailyManager::getInstance()->onOpenDailyView();
    setToday(2027, 6, 2);
    DailyManager::getInstance()->onOpenDailyView();
    // Two openings on two successive days have opened days 1 and 2, so day 3 must stay closed. The
    // calendar still says June 2 after the restart, so another opening is refused only if the last
    // claim's date came back from the store.
    restart();
    EXPECT_EQ(AchievementManager::getInstance()->getAchievementNum(), 95);
    EXPECT_EQ(AchievementManager::getInstance()->getNextAchievementID(), 3);
    EXPECT_TRUE(DailyManager::getInstance()->getDaily(2).open);
    EXPECT_FALSE(DailyManager::getInstance()->getDaily(3).open);
    EXPECT_FALSE(DailyManager::getInstance()->onOpenDailyView()) << "claimed today already";
    EXPECT_EQ(MapManager::getInstance()->getCurrentMap(), MapManager::kFirstMap) << "the flag is not kept";
}

TEST_F(RecordsStoreTest, DamagedRecordsReadAsTheirDefaultsAndLeaveTheOthersAlone) {
    TrophyManager::getInstance()->onOpenTrophy(2);
    struct Case {
        const char* what;
        void (*damage)();
    };
    const Case cases[] = {
        {"negative points",
         [] { engine::UserDefault::getInstance().setIntegerForKey("achievementNum", -40); }},
        {"points as text",
         [] { engine::UserDefault::getInstance().setStringForKey("achievementNum", "lots"); }},
        {"card flag as a number",
         [] { engine::UserDefault::getInstance().setIntegerForKey("collection1_open", 7); }},
        {"day of the month out of range",
         [] { engine::UserDefault::getInstance().setIntegerForKey("dailyTime", 400); }},
        {"a date that is none",
         [] { engine::UserDefault::getInstance().setIntegerForKey("dailyDate", INT_MIN); }},
    };
    // The loop does not clear the store between cases, so each damage lands on whatever the cases
    // before it left there.
    for (const Case& c : cases) {
        c.damage();
        restart();
        EXPECT_EQ(AchievementManager::getInstance()->getNextAchievementID(), 1) << c.what;
        EXPECT_GE(AchievementManager::getInstance()->getAchievementNum(), 0) << c.what;
        EXPECT_FALSE(CollectionManager::getInstance()->getCollect(1).open) << c.what;
        EXPECT_EQ(DailyManager::getInstance()->getDailyTime(), 0) << c.what;
        // restart() leaves TrophyManager alone, so it is dropped here; otherwise the check would
        // only see the flag still held in memory.
        TrophyManager::reset();
        EXPECT_TRUE(TrophyManager::getInstance()->getTrophy(2).open) << c.what << ": the trophies are kept";
    }
}

TEST_F(RecordsStoreTest, HugePointsStayInTheEndRow) {
    store().setIntegerForKey("achievementNum", INT_MAX);
    restart();
    EXPECT_EQ(AchievementManager::getInstance()->getNextAchievementID(), AchievementManager::kTierCount);
    // A plain sum of INT_MAX and 10 would overflow int, so the total has to stay where it is.
    AchievementManager::getInstance()->addAchievementNum(10, 0, 0, 0, 0);
    EXPECT_EQ(AchievementManager::getInstance()->getAchievementNum(), INT_MAX);
}

}  // namespace
