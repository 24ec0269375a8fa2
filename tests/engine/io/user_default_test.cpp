/*
 * Exercises a typed key-value store against real files in a temporary folder: values across close
 * and reopen, skipped writes, recovery from a damaged file, the in-memory fallback and a killed
 * process. The store and FileUtils are singletons, so the fixture resets both around each test and
 * sets the writable path before the store is first used. Most tests never open the store
 * explicitly, since the first get or set does that. Calling close() makes the next access open the
 * file again, which is how the tests tell saved values from remembered ones.
 */
#include "engine/io/user_default.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/io/file_utils.h"
#include "tests/support/log_capture.h"
#include "tests/support/store_lock.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::FileUtils;
using engine::UserDefault;

class UserDefaultTest : public testing::Test {
protected:
    // The writable path has to be in place before a test touches the store, because the first
    // access opens the file there. Resetting the store drops any connection or values left by an
    // earlier test.
    void SetUp() override {
        FileUtils::getInstance().reset();
        FileUtils::getInstance().setWritablePath(folder.path().string());
        store.reset();
    }
    // Runs before the folder member is destroyed, so the store has been reset by the time the
    // temporary folder object goes away.
    void TearDown() override {
        store.reset();
        FileUtils::getInstance().reset();
    }

    std::string storePath() const { return folder / UserDefault::kFileName; }

    const testing_support::TempFolder folder;
    // The same instance that getInstance() returns everywhere, including in the forked child
    // further down.
    UserDefault& store = UserDefault::getInstance();
};

TEST_F(UserDefaultTest, EveryTypeSurvivesCloseAndReopen) {
    // Quotes and SQL text would break a statement built by pasting strings together. The explicit
    // length carries the text past the zero byte at index 39, where construction from a plain C
    // string would stop, and the last part adds a character outside ASCII.
    const std::string awkward = std::string("it's \"quoted\"'); DROP TABLE entries; --\0tail", 42) + " é";
    store.setBoolForKey("sound_on", true);
    store.setBoolForKey("music_on", false);
    store.setIntegerForKey("language", 7);
    store.setIntegerForKey("lowest", std::numeric_limits<int>::min());
    store.setFloatForKey("x", 0.1f);
    store.setDoubleForKey("y", 1e-300);
    store.setStringForKey("text", awkward);
    store.setStringForKey("empty", "");
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getPath(), storePath());

    // Without this the reads below could be answered from memory and would prove nothing about the
    // file.
    store.close();
    EXPECT_EQ(store.getBoolForKey("sound_on"), true);
    // The default is the opposite of the stored value, so a lost entry would show up as true.
    EXPECT_EQ(store.getBoolForKey("music_on", true), false);
    EXPECT_EQ(store.getIntegerForKey("language"), 7);
    EXPECT_EQ(store.getIntegerForKey("lowest"), std::numeric_limits<int>::min());
    // Compared exactly and not within a tolerance, so the stored form has to keep each bit of the
    // float. The double below is held to the same rule.
    EXPECT_EQ(store.getFloatForKey("x"), 0.1f);
    EXPECT_EQ(store.getDoubleForKey("y"), 1e-300);
    EXPECT_EQ(store.getStringForKey("text"), awkward);
    // The "unset" default separates a stored empty string from a missing key.
    EXPECT_EQ(store.getStringForKey("empty", "unset"), "");
    EXPECT_EQ(store.getIntegerForKey("never_set", 13), 13);
    EXPECT_TRUE(std::filesystem::exists(storePath()));
}

TEST_F(UserDefaultTest, AnotherTypeReadsAsTheDefaultWithOneLine) {
    store.setIntegerForKey("trophy1_x", 120);
    testing_support::LogCapture log;
    // The stored 120 is not converted to true. The result is true because that is the default
    // passed in.
    EXPECT_EQ(store.getBoolForKey("trophy1_x", true), true);
    EXPECT_EQ(store.getStringForKey("trophy1_x", "none"), "none");
    // Mismatched reads leave the entry as it was. Of the two mismatches above, the first is logged
    // and the string read adds nothing, hence a single line that names bool.
    EXPECT_EQ(store.getIntegerForKey("trophy1_x"), 120);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsAll({"USERDEFAULT", "[trophy1_x]", "stored as integer, read as bool"}));
}

TEST_F(UserDefaultTest, OnlyChangingSetsWrite) {
    std::vector<std::string> writes;
    store.setWriteObserver([&](const std::string& key, const std::string& type, const std::string& text) {
        writes.push_back(key + " " + type + " " + text);
    });
    // Six sets lead to four writes. The repeated 3 is skipped, 4 differs in value, true differs in
    // type as well, and the second 0.5 equals what the reopened file already holds.
    store.setIntegerForKey("language", 3);
    store.setIntegerForKey("language", 3);
    store.setIntegerForKey("language", 4);
    store.setBoolForKey("language", true);  // same key, another type
    store.setDoubleForKey("volume", 0.5);
    store.close();
    store.setDoubleForKey("volume", 0.5);  // still unchanged after a reopen
    EXPECT_EQ(writes, (std::vector<std::string>{"language integer 3", "language integer 4",
                                                "language bool true", "volume double 0.5"}));
}

TEST_F(UserDefaultTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::string garbage = "this is no database, just bytes \x01\x02\x03";
    // The second round finds the first round's ".corrupt-1" copy in place, so the name has to move
    // on to ".corrupt-2" and the older copy is not overwritten.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        folder.write(UserDefault::kFileName, garbage + std::string(4096, 'x'));
        testing_support::LogCapture log;
        // This first access opens the store and meets the garbage. The caller still gets its
        // default and no error.
        EXPECT_EQ(store.getIntegerForKey("language", 1), 1);
        const std::string aside = storePath() + ".corrupt-" + std::to_string(round);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.containsAll({"USERDEFAULT", "[" + storePath() + "]", "not a database",
                                     "moved aside to " + aside, "starting with an empty store"}));
        // The moved copy has to begin with the original bytes, so the damaged content is preserved
        // and not recreated or cut off at the start.
        EXPECT_EQ(FileUtils::getInstance().getStringFromFile(aside).substr(0, garbage.size()), garbage);

        // After recovery the store has to be backed by a file again, which the close and reopen
        // below prove by reading 5 from disk.
        store.setIntegerForKey("language", 5);
        EXPECT_TRUE(store.isPersistent());
        store.close();
        EXPECT_EQ(store.getIntegerForKey("language"), 5);
        // Lets go of the file, so the garbage written by the next round is met by a new open and
        // not by a live connection.
        store.close();
    }
}

TEST_F(UserDefaultTest, UnopenableStoreKeepsValuesInMemory) {
    testing_support::LogCapture log;
    // Parent folders are not created for the caller: a path through missing ones makes the open
    // fail and return false.
    EXPECT_FALSE(store.openAt(folder / "no/such/folder/store.sqlite"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsAll({"USERDEFAULT", "store.sqlite", "cannot open the store", "kept in memory"}));
    store.setBoolForKey("has_pingfen", true);
    EXPECT_TRUE(store.getBoolForKey("has_pingfen"));
    EXPECT_FALSE(store.isPersistent());

    // With both singletons reset there is no writable path, so the get below has no place to open
    // a file and falls back to memory. The log is cleared after the resets so that the check sees
    // what this access reports.
    store.reset();
    FileUtils::getInstance().reset();
    log.clear();
    EXPECT_EQ(store.getIntegerForKey("language", 2), 2);
    EXPECT_TRUE(log.containsAll({"USERDEFAULT", "no writable folder"}));
}

// What a folder holds besides the store itself: names, without the folder.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // A directory iterator gives no fixed order, so two listings of the same folder can be
    // compared after sorting.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(UserDefaultTest, AStoreLockedByAnotherConnectionIsWaitedForThenLeftAloneForTheRun) {
    store.setBoolForKey("yinsi_agree", true);
    store.setIntegerForKey("trophy2_x", 120);
    // Gives up this process's own connection before the lock is taken, and makes the read below
    // open the store while it is locked.
    store.close();
    const std::vector<std::string> before = namesIn(folder.path());
    testing_support::StoreLock lock(storePath());
    // If the lock was not obtained, the rest would run against an unlocked store and its results
    // would mean nothing.
    ASSERT_TRUE(lock.held());
    // The store retries the open kOpenAttempts times, so a small timeout keeps the whole wait
    // short.
    store.setBusyTimeout(5);

    testing_support::LogCapture log;
    // The file holds true, but it cannot be read while locked, so the default false comes back.
    EXPECT_FALSE(store.getBoolForKey("yinsi_agree"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsAll({"USERDEFAULT", "[" + storePath() + "]", "held by another connection",
                                 std::to_string(UserDefault::kOpenAttempts) + " tries", "kept in memory",
                                 "left as it is"}));
    EXPECT_FALSE(store.isPersistent());
    store.setIntegerForKey("trophy2_x", 300);
    EXPECT_EQ(store.getIntegerForKey("trophy2_x"), 300) << "this run goes on in memory";
    EXPECT_EQ(namesIn(folder.path()), before) << "nothing is moved aside";

    // Once the lock is gone, close() ends the in-memory run and the next get opens the file. It
    // yields 120, so the 300 set meanwhile was dropped and not written back over the saved value.
    lock.release();
    store.close();
    EXPECT_TRUE(store.getBoolForKey("yinsi_agree"));
    EXPECT_EQ(store.getIntegerForKey("trophy2_x"), 120);
    EXPECT_TRUE(store.isPersistent());
}

TEST_F(UserDefaultTest, AFolderAtTheStorePathIsLeftAlone) {
    // Writing a file beneath the store's name turns that name into a folder. Unlike a corrupt
    // file, it must not be renamed, which the final listing confirms by finding that one name.
    folder.write(std::string(UserDefault::kFileName) + "/keep.txt", "the player's own file");
    testing_support::LogCapture log;
    EXPECT_EQ(store.getIntegerForKey("language", 3), 3);
    store.setIntegerForKey("language", 5);
    EXPECT_EQ(store.getIntegerForKey("language"), 5);
    EXPECT_FALSE(store.isPersistent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsAll({"USERDEFAULT", "cannot open the store", "nothing at its path is touched"}));
    EXPECT_TRUE(std::filesystem::is_directory(storePath()));
    EXPECT_EQ(FileUtils::getInstance().getStringFromFile(storePath() + "/keep.txt"), "the player's own file");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{UserDefault::kFileName});
}

TEST_F(UserDefaultTest, ValueSetJustBeforeAKillIsKept) {
    store.setIntegerForKey("trophy_count", 1);
    store.close();  // the child opens its own connection
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child has its own copy of the singletons, with the writable path already set, so
        // this set opens the same file through a new connection.
        UserDefault::getInstance().setIntegerForKey("trophy_count", 2);
        UserDefault::getInstance().setStringForKey("language_name", "en");
        // SIGKILL cannot be caught and runs no destructors or exit handlers, so what survives is
        // what the setters had already handed to the system. It also keeps the child from
        // returning into the test runner and going on with other tests.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child died from the signal and did not exit earlier, which would make the
    // reads below prove less.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // The parent's first access since its close, so the value comes from the file and not from a
    // copy the parent held.
    EXPECT_EQ(store.getIntegerForKey("trophy_count"), 2);
    EXPECT_EQ(store.getStringForKey("language_name"), "en");
}

}  // namespace
