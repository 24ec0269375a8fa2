/*
 * Checks what the local records keep over a restart: their keys, defaults, writes, and the refusal
 * of wrong types and unknown ids. To prove that a write is on disk at once, a forked child makes
 * it and is killed, and the parent then reads the store with fresh managers. The managers and the
 * store are process-wide, so restart() has to drop what is in memory before a check means
 * anything. The fake host answers with English, and its counter shows whether a stored language
 * was found.
 */
#include "game/framework/local_manager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/io/user_default.h"
#include "game/framework/language_manager.h"
#include "game/framework/sound_manager.h"
#include "tests/game/framework/language_host_fake.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using engine::UserDefault;

// The default for reads of numbers, which tells a stored 0 from a key that is not there.
constexpr int kNothingStored = -1;

class LocalManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        host.answer = "2";
    }

    LocalManager* local() const { return LocalManager::getInstance(); }
    UserDefault& store() const { return UserDefault::getInstance(); }

    // Runs `write` in a child process that is then killed outright, so nothing after the write can help.
    void writeThenDie(const std::function<void()>& write) {
        store().close();  // the child opens its own connection
        // An open SQLite connection must not be carried over a fork, which is why the store is
        // closed just before. The child starts with a copy of the parent's managers and changes
        // only that copy.
        const pid_t child = fork();
        // A failed assertion leaves only this helper, not the test that called it, so the test
        // would go on to its checks.
        ASSERT_GE(child, 0);
        if (child == 0) {
            write();
            // SIGKILL cannot be caught: no destructor, exit handler or late flush runs. It also
            // keeps the child from returning into the test runner and running tests a second time.
            raise(SIGKILL);
        }
        int status = 0;
        // Waits until the child is dead, so the parent cannot read the store before the write has
        // been made.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        // The child must have died by this signal and no other; a crash inside the write would end
        // it differently and fail here.
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
    }

    // A new run: the managers made afresh, then the start-up read.
    void restart() {
        // All three managers go before the read, because the start-up read also sets the sound
        // flag and the language.
        LocalManager::reset();
        SoundManager::reset();
        LanguageManager::reset();
        local()->onReadLocal();
    }

    testing_support::LanguageHostFake host;
};

TEST_F(LocalManagerTest, KeysJoinPrefixDecimalIdAndSuffix) {
    EXPECT_EQ(LocalManager::getRecordKey("trophy", 3, "_x"), "trophy3_x");
    EXPECT_EQ(LocalManager::getRecordKey("collection", 12, "_open"), "collection12_open");
    EXPECT_EQ(LocalManager::getRecordKey("daily", 7, "_open"), "daily7_open");
}

TEST_F(LocalManagerTest, AFirstStartReadsTheDefaults) {
    restart();
    EXPECT_EQ(local()->getAchievementNum(), 0);
    EXPECT_EQ(local()->getRewardVideoStepNum(), 0);
    // Record ids count from 1 up to and including the count.
    for (int id = 1; id <= LocalManager::kTrophyCount; ++id) {
        const LocalTrophyRecord trophy = local()->getTrophy(id);
        EXPECT_EQ(trophy.x, 0);
        EXPECT_EQ(trophy.y, 0);
        EXPECT_FALSE(trophy.open);
    }
    for (int id = 1; id <= LocalManager::kCollectionCardCount; ++id)
        EXPECT_FALSE(local()->getCollectionOpen(id));
    for (int id = 1; id <= LocalManager::kDailyDayCount; ++id) EXPECT_FALSE(local()->getDailyOpen(id));
    // Maps are the exception among the records: they start open, while trophies, cards and days
    // start closed.
    for (int id = 1; id <= LocalManager::kMapLevelCount; ++id) EXPECT_TRUE(local()->getMapOpen(id));
    EXPECT_EQ(local()->getDailyTime(), 0);
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
    // The language has no fixed default. The host is asked once and its answer is stored, so the
    // next start need not ask.
    EXPECT_EQ(host.questions, 1);
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_ENGLISH);
    EXPECT_EQ(store().getIntegerForKey(LanguageManager::kLanguageKey, kNothingStored), LANGUAGE_ENGLISH);
}

TEST_F(LocalManagerTest, EveryAreaSurvivesAKillRightAfterItsWrite) {
    struct Case {
        const char* area;
        std::function<void()> write;  // in the child, which is killed straight after
        std::function<void()> check;  // after a restart
    };
    const std::vector<Case> cases = {
        {"achievementNum",
         [] {
             LocalManager::getInstance()->setAchievementNum(37);
             // The write saves what the manager holds, so the value has to be set first. The other
             // areas with a write call follow the same order.
             LocalManager::getInstance()->onWriteLocal_Achievement();
         },
         [&] { EXPECT_EQ(local()->getAchievementNum(), 37); }},
        {"rewardVideoStepNum",
         [] {
             LocalManager::getInstance()->setRewardVideoStepNum(4);
             LocalManager::getInstance()->onWriteLocal_RewardVideo();
         },
         [&] { EXPECT_EQ(local()->getRewardVideoStepNum(), 4); }},
        {"language", [] { LanguageManager::getInstance()->setCurrentLanguage(LANGUAGE_FRENCH); },
         [&] {
             EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_FRENCH);
             EXPECT_EQ(LanguageManager::getInstance()->getInfo("language_name"), "Français");
             // No question means that French came from the store, not from the host, which would
             // have said English.
             EXPECT_EQ(host.questions, 0);
         }},
        {"map",
         [] {
             LocalManager::getInstance()->setMapOpen(3, false);
             LocalManager::getInstance()->onWriteLocal_Map();
         },
         [&] {
             // Stored closed, yet every level ends the start-up open.
             EXPECT_FALSE(store().getBoolForKey("map3_open", true));
             // Only level 3 was changed, yet level 6 is stored too. The default given is the
             // opposite of the value expected, so a missing key would fail the check.
             EXPECT_TRUE(store().getBoolForKey("map6_open", false));
             EXPECT_TRUE(local()->getMapOpen(3));
         }},
        {"collection",
         [] {
             LocalManager::getInstance()->setCollectionOpen(12, true);
             LocalManager::getInstance()->onWriteLocal_Collect();
         },
         [&] {
             EXPECT_TRUE(local()->getCollectionOpen(12));
             // The neighbouring card stays closed, so the write did not spill over to another id.
             EXPECT_FALSE(local()->getCollectionOpen(11));
         }},
        {"trophy",
         [] {
             LocalManager::getInstance()->setTrophy(2, {120, 340, true});
             LocalManager::getInstance()->onWriteLocal_Trophy();
         },
         [&] {
             const LocalTrophyRecord trophy = local()->getTrophy(2);
             EXPECT_EQ(trophy.x, 120);
             EXPECT_EQ(trophy.y, 340);
             EXPECT_TRUE(trophy.open);
             EXPECT_FALSE(local()->getTrophy(1).open);
             // All five trophies are written each time.
             for (int id = 1; id <= LocalManager::kTrophyCount; ++id) {
                 if (id == 2) continue;
                 // With -1 as the default, a result of 0 proves that the key was written. The open
                 // flag below uses true as its default for the same reason.
                 EXPECT_EQ(
                     store().getIntegerForKey(LocalManager::getRecordKey("trophy", id, "_x"), kNothingStored),
                     0);
                 EXPECT_EQ(
                     store().getIntegerForKey(LocalManager::getRecordKey("trophy", id, "_y"), kNothingStored),
                     0);
                 EXPECT_FALSE(store().getBoolForKey(LocalManager::getRecordKey("trophy", id, "_open"), true));
             }
         }},
        {"daily",
         [] {
             LocalManager::getInstance()->setDailyTime(26);
             LocalManager::getInstance()->setDailyOpen(7, true);
             LocalManager::getInstance()->onWriteLocal_Daily();
         },
         [&] {
             EXPECT_EQ(local()->getDailyTime(), 26);
             EXPECT_TRUE(local()->getDailyOpen(7));
             EXPECT_FALSE(local()->getDailyOpen(1));
         }},
        {"sound_flag", [] { SoundManager::getInstance()->onStopSound(); },
         [&] { EXPECT_FALSE(SoundManager::getInstance()->getSoundFlag()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        store().reset();
        // Each area gets a store file of its own, so keys written for one case cannot help
        // another.
        store().openAt(folder() / (std::string(c.area) + ".sqlite"));
        // The first start on the empty file sets the defaults and, by asking the host, stores
        // English. Later restarts then find a language and ask nothing.
        restart();
        host.questions = 0;
        writeThenDie(c.write);
        host.questions = 0;
        // The child's changes never reach the parent's memory, so the parent still holds the old
        // values. Only this fresh read can bring in what the child wrote.
        restart();
        c.check();
    }
}

TEST_F(LocalManagerTest, SoundSwitchedOffStaysOffAfterARestartAndOnAfterSwitchingBack) {
    restart();
    // Both switches happen in one child, so the later write must replace the earlier one in the
    // store.
    writeThenDie([] {
        SoundManager::getInstance()->onStopSound();
        SoundManager::getInstance()->onPlaySound();
    });
    restart();
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
}

TEST_F(LocalManagerTest, WronglyTypedValuesReadAsTheDefaults) {
    // Each value has a different type from the one its reader expects. Several would convert
    // easily, "37" to 37 or 3.0 to 3, so getting the defaults shows that no conversion is made.
    store().setIntegerForKey(SoundManager::kSoundFlagKey, 0);
    store().setStringForKey(LocalManager::kAchievementNumKey, "37");
    store().setBoolForKey("trophy1_x", true);
    store().setIntegerForKey("trophy1_open", 1);
    store().setDoubleForKey(LocalManager::kDailyTimeKey, 3.0);
    store().setStringForKey("collection1_open", "true");
    store().setStringForKey(LanguageManager::kLanguageKey, "9");
    testing_support::LogCapture log;
    restart();
    // A 0 taken as a bool would mean sound off; true is the default.
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
    EXPECT_EQ(local()->getAchievementNum(), 0);
    EXPECT_EQ(local()->getTrophy(1).x, 0);
    EXPECT_FALSE(local()->getTrophy(1).open);
    EXPECT_EQ(local()->getDailyTime(), 0);
    EXPECT_FALSE(local()->getCollectionOpen(1));
    // The language read as missing: the host is asked and its answer stored as a number.
    EXPECT_EQ(host.questions, 1);
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_ENGLISH);
    EXPECT_EQ(store().getIntegerForKey(LanguageManager::kLanguageKey, kNothingStored), LANGUAGE_ENGLISH);
    EXPECT_TRUE(log.containsAll({"USERDEFAULT", "[sound_flag]", "stored as integer, read as bool"}));
}

TEST_F(LocalManagerTest, UnknownRecordIdsAreRefusedWithALogLine) {
    testing_support::LogCapture log;
    // The ids sit just outside their ranges: 6 follows the five trophies, 13 follows card 12, and
    // 0 and -1 lie below the first id.
    local()->setTrophy(6, {1, 2, true});
    local()->setDailyOpen(0, true);
    local()->setCollectionOpen(13, true);
    local()->setMapOpen(-1, true);
    // Reading an unknown id gives a closed record, the same as for one never opened.
    EXPECT_FALSE(local()->getTrophy(6).open);
    EXPECT_FALSE(local()->getDailyOpen(0));
    EXPECT_TRUE(log.containsAll({"LOCAL", "trophy [6]", "no such record"}));
    // Writing after the refusals shows that the refused values were not kept anywhere that a later
    // save would pick up.
    local()->onWriteLocal_Trophy();
    local()->onWriteLocal_Daily();
    EXPECT_EQ(store().getIntegerForKey("trophy6_x", kNothingStored), kNothingStored);
    EXPECT_EQ(store().getBoolForKey("daily0_open", false), false);
}

}  // namespace
