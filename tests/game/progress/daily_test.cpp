/*
 * Checks the daily reward: when a claim is granted, which of the seven days it opens, what is
 * saved, and how the popup shows it. Most tests set a calendar date through claimOn() and compare
 * the result with the manager's open days. Others write the store directly and restart, to see how
 * older or damaged records are read. The manager and the store keep their state within a test, so
 * successive claims build on each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/progress/achievement_manager.h"
#include "game/progress/daily_manager.h"
#include "game/progress/daily_view.h"
#include "tests/game/progress/records_fixture.h"

namespace {

using testing_support::RecordsTest;

class DailyTest : public RecordsTest {
protected:
    static DailyManager* daily() { return DailyManager::getInstance(); }
    // Sets the date first, because the claim is judged against today. Returns true when the claim
    // was granted and false when that day was already claimed.
    static bool claimOn(int year, int month, int day) {
        setToday(year, month, day);
        return daily()->onOpenDailyView();
    }
    static int openDays() {
        int count = 0;
        // Each open flag adds 1, so the result shows how far the week has come, from 0 to
        // kDayCount.
        for (int day = 1; day <= DailyManager::kDayCount; ++day) count += daily()->getDaily(day).open;
        return count;
    }
};

TEST_F(DailyTest, TheFirstClaimOpensDayOneAndSavesTheDate) {
    EXPECT_TRUE(claimOn(2026, 12, 26));
    EXPECT_TRUE(daily()->getDaily(1).open);
    EXPECT_EQ(openDays(), 1);
    EXPECT_EQ(daily()->getDailyTime(), 26);
    EXPECT_EQ(store().getIntegerForKey(LocalManager::kDailyTimeKey, 0), 26);
    // The whole date is packed as year * 10000 + month * 100 + day: 2026, 12 and 26 give 20261226.
    // The day of the month is saved beside it under its own key.
    EXPECT_EQ(store().getIntegerForKey(LocalManager::kDailyDateKey, 0), 20261226);
    EXPECT_TRUE(store().getBoolForKey("daily1_open", false));
}

TEST_F(DailyTest, ClaimsFollowTheWholeDate) {
    struct Step {
        int year, month, day;
        bool claimed;
        int openAfter;
    };
    // A second claim on the same day, a month later on the same day of the month, the day after the
    // seventh claim (the calendar starts again).
    const Step road[] = {{2027, 1, 31, true, 1}, {2027, 1, 31, false, 1}, {2027, 3, 31, true, 2},
                         {2027, 4, 1, true, 3},  {2027, 4, 2, true, 4},   {2027, 4, 3, true, 5},
                         {2027, 4, 4, true, 6},  {2027, 4, 5, true, 7},   {2027, 4, 6, true, 1}};
    // The rows share one manager and must run in this order. 31 March follows a claim on 31
    // January: the equal day of the month does not block it, and the gap does not restart the
    // week, so the count goes from 1 to 2.
    for (const Step& s : road) {
        EXPECT_EQ(claimOn(s.year, s.month, s.day), s.claimed) << s.month << "/" << s.day;
        EXPECT_EQ(openDays(), s.openAfter) << s.month << "/" << s.day;
    }
    EXPECT_TRUE(daily()->getDaily(1).open) << "after a full week only day 1 is open again";
}

// A claim read back after a restart holds on every day of the month, the first and the last included: the
// same day claims nothing more and the next day opens the next day of the week.
TEST_F(DailyTest, AClaimOnAnyDayOfTheMonthIsReadBackAfterARestart) {
    struct Case {
        int month, day;
        int nextMonth, nextDay;
    };
    for (const Case& c : {Case{5, 1, 5, 2}, Case{5, 15, 5, 16}, Case{5, 30, 5, 31}, Case{5, 31, 6, 1}}) {
        const std::string what = std::to_string(c.month) + "/" + std::to_string(c.day);
        // Wipes both date keys and the open flags before each case. Without this, days 1 and 2
        // would still be open from the case before, and the check on day 2 at the end would prove
        // nothing.
        store().setIntegerForKey(LocalManager::kDailyTimeKey, 0);
        store().setIntegerForKey(LocalManager::kDailyDateKey, 0);
        for (int day = 1; day <= DailyManager::kDayCount; ++day)
            store().setBoolForKey("daily" + std::to_string(day) + "_open", false);
        restart();
        ASSERT_TRUE(claimOn(2027, c.month, c.day)) << what;
        // This second restart makes the checks below depend on what the claim saved, not on what
        // the manager held in memory.
        restart();
        EXPECT_EQ(daily()->getDailyTime(), c.day) << what;
        EXPECT_FALSE(claimOn(2027, c.month, c.day)) << what << ": claimed already";
        EXPECT_TRUE(claimOn(2027, c.nextMonth, c.nextDay)) << what;
        EXPECT_TRUE(daily()->getDaily(2).open) << what << ": the week goes on";
    }
}

TEST_F(DailyTest, AStoreWithOnlyTheDayOfTheMonthIsStillRead) {
    // Only the day of the month is written, with no whole date beside it. The comparison then
    // falls back to the day alone: 12 matches 12 May, while 13 May is a new claim and opens day 2
    // after the stored day 1.
    store().setIntegerForKey(LocalManager::kDailyTimeKey, 12);
    store().setBoolForKey("daily1_open", true);
    restart();
    EXPECT_FALSE(claimOn(2027, 5, 12)) << "the same day of the month counts as claimed";
    EXPECT_TRUE(claimOn(2027, 5, 13));
    EXPECT_TRUE(daily()->getDaily(2).open);
}

TEST_F(DailyTest, DamagedDailyRecordsReadAsNeverClaimed) {
    // None of these values is a day from 1 to 31, and the date beside them has month 99 and day
    // 99, so neither record can stand for a claim.
    for (int stored : {-3, 0, 32, 1000000}) {
        store().setIntegerForKey(LocalManager::kDailyTimeKey, stored);
        store().setIntegerForKey(LocalManager::kDailyDateKey, 99999999);
        restart();
        EXPECT_EQ(daily()->getDailyTime(), 0) << stored;
        EXPECT_TRUE(claimOn(2027, 2, 3)) << stored;
        EXPECT_EQ(daily()->getDailyTime(), 3) << stored;
        // The claim above opened day 1; closing it lets the next value start from an empty week
        // again.
        store().setBoolForKey("daily1_open", false);
    }
    store().setStringForKey(LocalManager::kDailyTimeKey, "yesterday");
    restart();
    EXPECT_EQ(daily()->getDailyTime(), 0) << "a value of the wrong type is no claim";
}

TEST_F(DailyTest, ThePopupHighlightsTheNewestDayAndGivesItsPoints) {
    // Opens the days directly, without any date, so day 3 is the newest when the popup is built.
    for (int day = 1; day <= 3; ++day) daily()->onOpenDaily(day);
    DailyView* popup = DailyView::create();
    UiLayer::getInstance()->addChild(popup);
    engine::Node* days = popup->getUINode()->getChildByName("daily");
    for (int day = 1; day <= DailyManager::kDayCount; ++day) {
        EXPECT_EQ(child(days, "flag", day)->isVisible(), day <= 3) << day;
        engine::Node* panel = child(days, "daily", day);
        EXPECT_EQ(panel->getChildByName("today")->isVisible(), day == 3) << day;
        EXPECT_EQ(panel->getChildByName("day")->isVisible(), day != 3) << day;
    }
    engine::Node* flag = child(days, "flag", 3);
    // The newest flag is already visible but fully transparent; it fades in after its delay.
    EXPECT_EQ(flag->getOpacity(), 0);
    // Stops 0.05 s before the points are due: the flag's delay is over, the points' delay is not.
    // The next step of 0.1 s ends 0.05 s after that moment, when the total has gone from 0 to 30.
    step(DailyView::kFlagDelaySeconds + DailyView::kPointsDelaySeconds - 0.05);
    EXPECT_GT(flag->getOpacity(), 0) << "growing in";
    EXPECT_EQ(AchievementManager::getInstance()->getAchievementNum(), 0) << "not yet";
    step(0.1);
    EXPECT_EQ(flag->getOpacity(), 255);
    EXPECT_EQ(AchievementManager::getInstance()->getAchievementNum(), 30);

    tapNode(days->getChildByName("close"));
    EXPECT_EQ(onUiLayer<DailyView>(), nullptr);
}

}  // namespace
