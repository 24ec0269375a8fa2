/*
 * Checks how trophy records travel between the manager in memory and the store that outlives a
 * run. Most tests change a trophy through the manager, then compare its answers with stored() and
 * popup() from the fixture. A restart is played by resetting the managers and calling
 * onReadLocal(). The last two tests disturb a write itself: one kills a forked child in the middle
 * of it, the other holds the store so that the write has to wait.
 */
#include "game/progress/trophy_manager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/user_default.h"
#include "game/framework/local_manager.h"
#include "tests/game/progress/trophy_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/store_lock.h"

namespace {

using testing_support::TrophyTest;

class TrophyManagerTest : public TrophyTest {};

TEST_F(TrophyManagerTest, AFreshStoreGivesFiveClosedTrophiesNeverPlaced) {
    for (int id = 1; id <= TrophyManager::kTrophyCount; ++id) {
        const TROPHY_TYPE trophy = trophies()->getTrophy(id);
        EXPECT_EQ(trophy.id, id);
        EXPECT_EQ(trophy.x, 0);
        EXPECT_EQ(trophy.y, 0);
        EXPECT_FALSE(trophy.open);
    }
    EXPECT_EQ(trophies()->getNewOpenTrophy(), TrophyManager::kNoNewTrophy);
}

TEST_F(TrophyManagerTest, WinningStoresTheTrophyAtOnceAndMarksItNew) {
    // Trophy 4 is moved and trophy 2 is won, so a write that mixed up ids or lost an earlier
    // change shows in the loop below.
    trophies()->changeTrophyPosition(4, 120, 340);
    trophies()->onOpenTrophy(2);

    EXPECT_TRUE(trophies()->getTrophy(2).open);
    EXPECT_EQ(trophies()->getNewOpenTrophy(), 2);
    // All five are written each time, each with its current values.
    for (int id = 1; id <= TrophyManager::kTrophyCount; ++id) {
        const TROPHY_TYPE kept = stored(id);
        EXPECT_EQ(kept.open, id == 2) << id;
        EXPECT_EQ(kept.x, id == 4 ? 120 : 0) << id;
        EXPECT_EQ(kept.y, id == 4 ? 340 : 0) << id;
    }
    EXPECT_EQ(popup(), nullptr) << "winning shows nothing by itself";
}

TEST_F(TrophyManagerTest, ATrophyIsWonOnlyOnce) {
    trophies()->onOpenTrophy(3);
    // Empties the announcement slot by hand, so an id found there later could come only from the
    // repeated win.
    trophies()->setNewOpenTrophy(TrophyManager::kNoNewTrophy);
    trophies()->onOpenTrophy(3);
    EXPECT_EQ(trophies()->getNewOpenTrophy(), TrophyManager::kNoNewTrophy) << "no second announcement";
    EXPECT_FALSE(trophies()->getIsNewOpenTrophy());
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(TrophyManagerTest, OnlyTheTrophyWonLastWaitsForItsAnnouncement) {
    trophies()->onOpenTrophy(1);
    // The slot holds a single id and is not emptied between the two wins, so 2 replaces 1 while
    // both trophies stay open.
    trophies()->onOpenTrophy(2);
    EXPECT_EQ(trophies()->getNewOpenTrophy(), 2);
    EXPECT_TRUE(trophies()->getTrophy(1).open);
    EXPECT_TRUE(trophies()->getTrophy(2).open);
}

TEST_F(TrophyManagerTest, TheStartUpReadFillsTheRecords) {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setIntegerForKey("trophy3_x", -45);
    store.setIntegerForKey("trophy3_y", 610);
    store.setBoolForKey("trophy3_open", true);
    // The managers are replaced after the store is filled, so the values checked below cannot be
    // left over from memory.
    TrophyManager::reset();
    LocalManager::reset();
    LocalManager::getInstance()->onReadLocal();

    const TROPHY_TYPE trophy = trophies()->getTrophy(3);
    EXPECT_EQ(trophy.x, -45);
    EXPECT_EQ(trophy.y, 610);
    EXPECT_TRUE(trophy.open);
    EXPECT_EQ(trophies()->getNewOpenTrophy(), TrophyManager::kNoNewTrophy)
        << "a trophy from an earlier run is not new";
}

TEST_F(TrophyManagerTest, UnknownIdsAreRefusedWithALogLine) {
    testing_support::LogCapture log;
    // Valid ids run from 1 to 5. Each call here uses a different bad id (6, 0, 7), so every log
    // line can be matched to its own call.
    const TROPHY_TYPE none = trophies()->getTrophy(6);
    EXPECT_EQ(none.id, 0);
    EXPECT_FALSE(none.open);
    trophies()->onOpenTrophy(0);
    trophies()->changeTrophyPosition(7, 1, 1);
    EXPECT_EQ(trophies()->getNewOpenTrophy(), TrophyManager::kNoNewTrophy);
    EXPECT_TRUE(log.containsAll({"TROPHY", "getTrophy [6]"}));
    EXPECT_TRUE(log.containsAll({"TROPHY", "onOpenTrophy [0]"}));
    EXPECT_TRUE(log.containsAll({"TROPHY", "changeTrophyPosition [7]"}));
}

TEST_F(TrophyManagerTest, APendingTrophyPutsThePopupOnTheUiLayer) {
    EXPECT_FALSE(trophies()->getIsNewOpenTrophy());
    EXPECT_EQ(popup(), nullptr);

    trophies()->onOpenTrophy(5);
    // This call does more than answer: with a trophy pending it also shows the popup and empties
    // the slot, so it is made once here.
    EXPECT_TRUE(trophies()->getIsNewOpenTrophy());
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getParent(), UiLayer::getInstance());
    EXPECT_EQ(trophies()->getNewOpenTrophy(), TrophyManager::kNoNewTrophy)
        << "the popup takes the announcement";
}

TEST_F(TrophyManagerTest, AKillDuringADropNeverLeavesATrophyHalfMoved) {
    trophies()->changeTrophyPosition(2, 10, 20);
    engine::UserDefault::getInstance().close();  // the child opens its own connection
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The kill lands after the new x is set and before the new y is.
        engine::UserDefault::getInstance().setWriteObserver(
            [](const std::string& key, const std::string&, const std::string&) {
                // Dying here leaves x handed over and y not. A store that kept single keys would
                // then hold (120, 20) instead of the old (10, 20).
                if (key == "trophy2_y") raise(SIGKILL);
            });
        trophies()->changeTrophyPosition(2, 120, 340);
        // Reached only if the kill never came; the parent then sees a normal exit and fails at
        // WIFSIGNALED. Unlike a return, _exit keeps the child from running the remaining tests.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(stored(2).x, 10);
    EXPECT_EQ(stored(2).y, 20);
}

TEST_F(TrophyManagerTest, ADropWhileTheStoreIsHeldReachesItWhenItIsFree) {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    trophies()->changeTrophyPosition(2, 10, 20);
    // Taken after the first move, so only the second one meets a held store.
    testing_support::StoreLock reader(store.getPath(), testing_support::StoreLock::Kind::Reading);
    ASSERT_TRUE(reader.held());
    trophies()->changeTrophyPosition(2, 120, 340);
    EXPECT_GT(store.getWaitingCount(), 0u);
    step(1.0);
    EXPECT_GT(store.getWaitingCount(), 0u) << "still held";
    reader.release();
    step(engine::UserDefault::kRetryIntervalSeconds);
    EXPECT_EQ(store.getWaitingCount(), 0u) << "written within a retry interval of play";
    store.close();
    EXPECT_EQ(stored(2).x, 120);
    EXPECT_EQ(stored(2).y, 340);
}

}  // namespace
