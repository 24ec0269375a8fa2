/*
 * Drives the process-wide UserDefault store against real SQLite files in a temporary folder and
 * checks what it returns, what it logs and what lands on disk. The fixture resets the shared store
 * around each test, and the store opens its file on first use, so a test prepares the file or the
 * lock first and then triggers the opening with a plain get or set. Closing and reading again is
 * how the tests tell a value on disk from one held in memory. Later tests lock the file, damage it
 * or kill a child process, and expect values to wait, to be recovered or to stay in memory for the
 * run.
 */
#include "engine/io/user_default.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

// The store is one instance for the whole process, so without a reset on both sides the values and
// the open file of one test would leak into the next.
class UserDefaultTest : public testing::Test {
protected:
    void SetUp() override {
        // This only says where the store will live. Nothing is opened yet, which lets a test put
        // its own file at the path before the first get or set.
        FileUtils::getInstance().reset();
        FileUtils::getInstance().setWritablePath(folder.path().string());
        store.reset();
    }
    void TearDown() override {
        // The store is reset while its folder is still there: `folder` is a member, so it is
        // destroyed only after TearDown has returned.
        store.reset();
        FileUtils::getInstance().reset();
    }

    std::string storePath() const { return folder / UserDefault::kFileName; }

    const testing_support::TempFolder folder;
    UserDefault& store = UserDefault::getInstance();
};

TEST_F(UserDefaultTest, EveryTypeSurvivesCloseAndReopen) {
    // The quotes and the statement would break SQL built by pasting text together. The explicit
    // length keeps bytes behind the embedded NUL, where a plain C string would end, and the last
    // letter is not ASCII.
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

    // From here the values must come from the file, as the next get opens it again. The defaults
    // given below differ from the stored values, so a lost `false` or empty string would show up
    // as `true` or "unset".
    store.close();
    EXPECT_EQ(store.getBoolForKey("sound_on"), true);
    EXPECT_EQ(store.getBoolForKey("music_on", true), false);
    EXPECT_EQ(store.getIntegerForKey("language"), 7);
    EXPECT_EQ(store.getIntegerForKey("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.getFloatForKey("x"), 0.1f);
    EXPECT_EQ(store.getDoubleForKey("y"), 1e-300);
    EXPECT_EQ(store.getStringForKey("text"), awkward);
    EXPECT_EQ(store.getStringForKey("empty", "unset"), "");
    EXPECT_EQ(store.getIntegerForKey("never_set", 13), 13);
    EXPECT_TRUE(std::filesystem::exists(storePath()));
}

// A get of the wrong type returns the caller's default and leaves the stored value alone, so the
// integer 120 still reads afterwards. Two mismatched reads of the same key give one log line,
// which describes the first of them, the read as bool.
TEST_F(UserDefaultTest, AnotherTypeReadsAsTheDefaultWithOneLine) {
    store.setIntegerForKey("trophy1_x", 120);
    testing_support::LogCapture log;
    EXPECT_EQ(store.getBoolForKey("trophy1_x", true), true);
    EXPECT_EQ(store.getStringForKey("trophy1_x", "none"), "none");
    EXPECT_EQ(store.getIntegerForKey("trophy1_x"), 120);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsAll({"USERDEFAULT", "[trophy1_x]", "stored as integer, read as bool"}));
}

TEST_F(UserDefaultTest, OnlyChangingSetsWrite) {
    std::vector<std::string> writes;
    // The observer hears of a set only when it changes something. Of the six sets below four are
    // reported: the second 3 equals the stored 3, and the last 0.5 equals the value read back from
    // the file. A change of type counts as a change.
    store.setWriteObserver([&](const std::string& key, const std::string& type, const std::string& text) {
        writes.push_back(key + " " + type + " " + text);
    });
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
    // The second round finds the name ending in ".corrupt-1" taken by the first, so the file must
    // go to ".corrupt-2" and not replace the earlier one.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        folder.write(UserDefault::kFileName, garbage + std::string(4096, 'x'));
        testing_support::LogCapture log;
        EXPECT_EQ(store.getIntegerForKey("language", 1), 1);
        const std::string aside = storePath() + ".corrupt-" + std::to_string(round);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.containsAll({"USERDEFAULT", "[" + storePath() + "]", "not a database",
                                     "moved aside to " + aside, "starting with an empty store"}));
        EXPECT_EQ(FileUtils::getInstance().getStringFromFile(aside).substr(0, garbage.size()), garbage);

        store.setIntegerForKey("language", 5);
        EXPECT_TRUE(store.isPersistent());
        store.close();
        EXPECT_EQ(store.getIntegerForKey("language"), 5);
        // The store must be closed before the next round overwrites its file, or the next get
        // would be answered without opening the new garbage.
        store.close();
    }
}

TEST_F(UserDefaultTest, UnopenableStoreKeepsValuesInMemory) {
    testing_support::LogCapture log;
    // SQLite creates a missing file but not missing folders, so this opening fails. The store then
    // still takes and returns values, and isPersistent() is what tells a caller that they will not
    // outlast the run.
    EXPECT_FALSE(store.openAt(folder / "no/such/folder/store.sqlite"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsAll({"USERDEFAULT", "store.sqlite", "cannot open the store", "kept in memory"}));
    store.setBoolForKey("has_pingfen", true);
    EXPECT_TRUE(store.getBoolForKey("has_pingfen"));
    EXPECT_FALSE(store.isPersistent());

    // With both singletons reset there is no writable path at all, a second way to end up in
    // memory, with a log line of its own.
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
    // A directory iterator gives no fixed order, so the names are sorted to let two listings be
    // compared with ==.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(UserDefaultTest, AStoreLockedByAnotherConnectionIsWaitedForThenLeftAloneForTheRun) {
    store.setBoolForKey("yinsi_agree", true);
    store.setIntegerForKey("trophy2_x", 120);
    store.close();
    // Listed after the close, so the list holds the store at rest. A file moved aside or newly
    // created later would make the second listing differ.
    const std::vector<std::string> before = namesIn(folder.path());
    testing_support::StoreLock lock(storePath());
    ASSERT_TRUE(lock.held());
    // Opening tries kOpenAttempts times, and the timeout applies to the waiting, so a short one
    // keeps the test quick. It must be set before the first get, which does the opening.
    store.setBusyTimeout(5);

    testing_support::LogCapture log;
    // The stored value is true, yet the default false comes back: the file could not be read, and
    // a locked file must not be taken for a damaged one.
    EXPECT_FALSE(store.getBoolForKey("yinsi_agree"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsAll({"USERDEFAULT", "[" + storePath() + "]", "held by another connection",
                                 std::to_string(UserDefault::kOpenAttempts) + " tries", "kept in memory",
                                 "left as it is"}));
    EXPECT_FALSE(store.isPersistent());
    store.setIntegerForKey("trophy2_x", 300);
    EXPECT_EQ(store.getIntegerForKey("trophy2_x"), 300) << "this run goes on in memory";
    EXPECT_EQ(namesIn(folder.path()), before) << "nothing is moved aside";

    lock.release();
    // Freeing the lock is not enough, since the store has settled on memory for this run. Close
    // ends that run, and the next get opens the file. It reads 120, so the 300 set meanwhile was
    // never written over it.
    store.close();
    EXPECT_TRUE(store.getBoolForKey("yinsi_agree"));
    EXPECT_EQ(store.getIntegerForKey("trophy2_x"), 120);
    EXPECT_TRUE(store.isPersistent());
}

TEST_F(UserDefaultTest, AFolderAtTheStorePathIsLeftAlone) {
    // Writing a file below the store's path makes that path a directory, which SQLite cannot open.
    // Unlike garbage in a file, it must not be moved aside, and its content has to stay.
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
        UserDefault::getInstance().setIntegerForKey("trophy_count", 2);
        UserDefault::getInstance().setStringForKey("language_name", "en");
        // SIGKILL cannot be caught, so no destructor and no close runs in the child. Both values
        // can reach the parent only if each set had already written its value to the file before
        // it returned.
        raise(SIGKILL);
    }
    int status = 0;
    // The parent waits for the child's end before it opens the store, so that the two processes do
    // not compete for the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(store.getIntegerForKey("trophy_count"), 2);
    EXPECT_EQ(store.getStringForKey("language_name"), "en");
}

// The bytes of a file, and its page size and the page of a named index, read before it is damaged.
struct StoreLayout {
    // Zero means that the query gave no row. A usable index page is above 1, because page 1 holds
    // the file header and the schema table.
    int pageSize = 0;
    int indexPage = 0;
};

// The store has to be closed first, so that its rows are in the file. The read-only flag keeps
// this look from changing the bytes or creating a missing file.
StoreLayout layoutOf(const std::string& path) {
    StoreLayout layout;
    sqlite3* database = nullptr;
    sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(database, "SELECT rootpage FROM sqlite_master WHERE type = 'index';", -1, &query,
                       nullptr);
    if (sqlite3_step(query) == SQLITE_ROW) layout.indexPage = sqlite3_column_int(query, 0);
    // Each statement is finalized before its pointer is used again and before the close, as
    // sqlite3_close refuses a connection that still has open statements.
    sqlite3_finalize(query);
    sqlite3_prepare_v2(database, "PRAGMA page_size;", -1, &query, nullptr);
    if (sqlite3_step(query) == SQLITE_ROW) layout.pageSize = sqlite3_column_int(query, 0);
    sqlite3_finalize(query);
    sqlite3_close(database);
    return layout;
}

// Overwrites `count` bytes at `at` with bytes that follow no pattern.
void scribble(const std::string& path, std::size_t at, std::size_t count) {
    // Opening for both reading and writing keeps the existing bytes. With `out` alone the file
    // would be cut to nothing.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(at));
    // The fixed seed gives the same damage on each run, so a failure can be repeated. The shift
    // below takes higher bits, as the lowest bits of such a generator repeat after a few steps.
    unsigned state = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        file.put(static_cast<char>(state >> 16));
    }
}

// Pads the text to `size` but never cuts it: row 30 at size 300 is "value-30-" and 291 letters,
// while row 18 at size 8 stays at nine characters. The min keeps the unsigned subtraction from
// wrapping there. The dash after the number keeps row 3 from matching the start of row 30.
std::string rowValue(int row, std::size_t size) {
    std::string value = "value-" + std::to_string(row) + "-";
    return value + std::string(size - std::min(size, value.size()), 'v');
}

TEST_F(UserDefaultTest, ADamagedStoreKeepsEveryRowThatStillReads) {
    enum class Damage { IndexPage, OneTablePage };
    const struct {
        const char* what;
        Damage damage;
        int rows;
        std::size_t valueSize;
        int lostRow;  ///< a row on the damaged page; 0 when every row still reads
    } cases[] = {
        {"random bytes in the index", Damage::IndexPage, 18, 8, 0},
        {"one page of rows destroyed", Damage::OneTablePage, 60, 300, 30},
    };
    // Each case starts in an emptied folder, because each expects its damaged file to be named
    // ".corrupt-1". The store is reset before the folder is removed, so that it does not hold on
    // to a deleted file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store.reset();
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        FileUtils::getInstance().setWritablePath(folder.path().string());
        {
            // The batch writes the rows together when it goes out of scope, so its block must end
            // before the close and before the layout is read.
            const UserDefault::Batch batch(store);
            for (int row = 1; row <= c.rows; ++row)
                store.setStringForKey("key" + std::to_string(row), rowValue(row, c.valueSize));
        }
        store.close();
        const StoreLayout layout = layoutOf(storePath());
        ASSERT_GT(layout.indexPage, 1);
        if (c.damage == Damage::IndexPage) {
            // SQLite counts pages from 1, so page 3 of 4096 bytes starts at 2 * 4096 = 8192. The
            // rows live in the table's pages, so losing the whole index must cost none of them.
            scribble(storePath(), static_cast<std::size_t>(layout.indexPage - 1) * layout.pageSize,
                     static_cast<std::size_t>(layout.pageSize));
        } else {
            const std::string bytes = testing_support::readBytes(storePath());
            const std::size_t found = bytes.find(rowValue(c.lostRow, c.valueSize));
            ASSERT_NE(found, std::string::npos);
            // The division drops the remainder and gives the start of the page that holds the row:
            // offset 9000 with pages of 4096 becomes 8192. The 16 bytes cover the page header and
            // the first cell pointers, so the page no longer parses although the text of its rows
            // is still there.
            scribble(storePath(), found / layout.pageSize * layout.pageSize, 16);
        }
        const std::string damaged = testing_support::readBytes(storePath());

        // Capture starts before the first get, because that get opens the store, finds the damage
        // and does the repair.
        testing_support::LogCapture log;
        EXPECT_EQ(store.getStringForKey("key1"), rowValue(1, c.valueSize));
        int kept = 0;
        for (int row = 1; row <= c.rows; ++row) {
            // "lost" can stand for a missing row because the stored values all begin with
            // "value-".
            const std::string value = store.getStringForKey("key" + std::to_string(row), "lost");
            if (value == "lost") continue;
            EXPECT_EQ(value, rowValue(row, c.valueSize)) << row;
            ++kept;
        }
        // The last row lies beyond the damaged page, so a copy that stopped at the first
        // unreadable row would fail here.
        EXPECT_EQ(store.getStringForKey("key" + std::to_string(c.rows)), rowValue(c.rows, c.valueSize))
            << "the rows after the damage are kept too";
        if (c.lostRow == 0) {
            EXPECT_EQ(kept, c.rows);
        } else {
            EXPECT_EQ(store.getStringForKey("key" + std::to_string(c.lostRow), "lost"), "lost");
            EXPECT_LT(kept, c.rows);
            EXPECT_TRUE(log.containsAll({"could not be read", "the rows between \"key"}));
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(
            log.containsAll({"USERDEFAULT", "damaged store", std::to_string(kept) + " rows read",
                             "moved aside to " + storePath() + ".corrupt-1", "copied into a new store"}));
        EXPECT_EQ(testing_support::readBytes(storePath() + ".corrupt-1"), damaged)
            << "the damaged file is kept";

        store.close();
        EXPECT_EQ(store.getStringForKey("key1"), rowValue(1, c.valueSize)) << "the new store holds them";
        EXPECT_EQ(store.getStringForKey("key" + std::to_string(c.rows)), rowValue(c.rows, c.valueSize));
    }
}

TEST_F(UserDefaultTest, AWriteToAHeldStoreWaitsAndReachesTheFileOnceItIsFree) {
    using Kind = testing_support::StoreLock::Kind;
    // Were a write to wait as long as an open may, the test would hang.
    constexpr int kOpenWaitMilliseconds = 600000;
    const struct {
        const char* what;
        Kind kind;
        bool writtenByClose;
    } cases[] = {
        {"another connection writing the file", Kind::Exclusive, false},
        {"another connection in the middle of a write", Kind::Writing, false},
        {"a reader holding a transaction open", Kind::Reading, false},
        {"freed just before the store closes", Kind::Reading, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store.reset();
        std::filesystem::remove(storePath());
        store.setBusyTimeout(kOpenWaitMilliseconds);
        // This set opens the store while the file is still free. Taken earlier, the lock would
        // hold up the opening itself, with the very long timeout set above.
        store.setIntegerForKey("trophy2_x", 10);
        testing_support::StoreLock lock(storePath(), c.kind);
        ASSERT_TRUE(lock.held());

        testing_support::LogCapture log;
        // Waiting values are kept per key, the latest one winning. These three sets leave two
        // waiting, 130 and 340, and 120 is never needed again.
        store.setIntegerForKey("trophy2_x", 120);
        store.setIntegerForKey("trophy2_y", 340);
        store.setIntegerForKey("trophy2_x", 130);
        EXPECT_EQ(store.getIntegerForKey("trophy2_x"), 130) << "the latest value set is read";
        EXPECT_EQ(store.getIntegerForKey("trophy2_y"), 340);
        EXPECT_EQ(store.getWaitingCount(), 2u);
        // A full interval makes the store try again. The try fails without a second log line, and
        // the interval starts anew.
        store.update(UserDefault::kRetryIntervalSeconds);
        EXPECT_EQ(store.getWaitingCount(), 2u) << "still held";
        ASSERT_EQ(log.lines().size(), 1u) << "one line while it is held";
        EXPECT_TRUE(log.containsAll({"USERDEFAULT", "cannot write now", "database is locked", "waits"}));

        lock.release();
        // Close is the last chance for waiting values, so it has to write them itself, with no
        // update in between.
        if (c.writtenByClose) {
            store.close();
        } else {
            // Elapsed time adds up over calls: the first half interval does nothing though the
            // file is free, and the second completes it.
            store.update(UserDefault::kRetryIntervalSeconds / 2);
            EXPECT_EQ(store.getWaitingCount(), 2u) << "tried again only after the interval";
            store.update(UserDefault::kRetryIntervalSeconds / 2);
            EXPECT_EQ(store.getWaitingCount(), 0u);
            EXPECT_TRUE(log.contains("the values that waited are written"));
            store.close();
        }
        EXPECT_EQ(store.getIntegerForKey("trophy2_x"), 130);
        EXPECT_EQ(store.getIntegerForKey("trophy2_y"), 340);
    }
}

// Runs `work` in a child process that a write observer kills at the set of `killAt`, as a player's kill
// would land between two writes.
void killedAtSet(const std::string& killAt, void (*work)()) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The observer is set in the child only, so the parent's store is untouched. It is
        // inherited state that makes the fork useful: the child has the same writable path.
        UserDefault::getInstance().setWriteObserver(
            [killAt](const std::string& key, const std::string&, const std::string&) {
                if (key == killAt) raise(SIGKILL);
            });
        work();
        // Reached only if the kill did not happen. The child then leaves without running the rest
        // of the test program, and the parent sees a normal exit and fails the WIFSIGNALED check.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(UserDefaultTest, ValuesSetInABatchReachTheFileTogether) {
    store.setIntegerForKey("trophy2_x", 10);
    store.setIntegerForKey("trophy2_y", 20);
    store.close();
    // The child dies at the second set, with 120 already set in its batch. The batch never ends,
    // so the file must still hold the old pair, 10 and 20.
    killedAtSet("trophy2_y", [] {
        UserDefault& inChild = UserDefault::getInstance();
        const UserDefault::Batch batch(inChild);
        inChild.setIntegerForKey("trophy2_x", 120);
        inChild.setIntegerForKey("trophy2_y", 340);
    });
    EXPECT_EQ(store.getIntegerForKey("trophy2_x"), 10) << "no half-moved trophy";
    EXPECT_EQ(store.getIntegerForKey("trophy2_y"), 20);

    {
        // Batches nest. The end of the inner one writes nothing, so both values are still waiting
        // after it, while gets already return them.
        const UserDefault::Batch outer(store);
        {
            const UserDefault::Batch inner(store);
            store.setIntegerForKey("trophy2_x", 120);
        }
        store.setIntegerForKey("trophy2_y", 340);
        EXPECT_EQ(store.getWaitingCount(), 2u) << "the outermost batch writes";
        EXPECT_EQ(store.getIntegerForKey("trophy2_x"), 120);
    }
    EXPECT_EQ(store.getWaitingCount(), 0u);
    store.close();
    EXPECT_EQ(store.getIntegerForKey("trophy2_x"), 120);
    EXPECT_EQ(store.getIntegerForKey("trophy2_y"), 340);
}

TEST_F(UserDefaultTest, AFileThatPassesItsCheckButFailsAWriteIsReplacedWithEveryValue) {
    // Index entries of the keys in the wrong order: the check at opening does not look there, an update does.
    const std::string damaged =
        testing_support::readBytes(BRIMLOWE_TEST_DATA_DIR "/io/store_index_out_of_order.sqlite");
    ASSERT_FALSE(damaged.empty());
    folder.write(UserDefault::kFileName, damaged);
    testing_support::LogCapture log;
    EXPECT_EQ(store.getStringForKey("key18"), "v18-vvvv");
    EXPECT_TRUE(log.lines().empty()) << "it opens as sound";

    // A new key has to be entered in the index, which is where the damage comes to light. The
    // repair happens inside this set, and the value that triggered it must end up in the new store
    // too.
    store.setIntegerForKey("fuzz_check", 7);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsAll({"USERDEFAULT", "damaged store found by a write", "malformed",
                                 "moved aside to " + storePath() + ".corrupt-1", "copied into a new store"}));
    EXPECT_EQ(testing_support::readBytes(storePath() + ".corrupt-1"), damaged);
    store.close();
    EXPECT_EQ(store.getIntegerForKey("fuzz_check"), 7);
    for (int row = 1; row <= 18; ++row) {
        // Rebuilds the values of the data file: row 1 is "v1-vvvvv" and row 18 is "v18-vvvv",
        // eight characters each.
        std::string value = "v" + std::to_string(row) + "-";
        value.resize(8, 'v');
        EXPECT_EQ(store.getStringForKey("key" + std::to_string(row)), value) << "every row of the old file";
    }
}

TEST_F(UserDefaultTest, AStoreThatCanOnlyBeReadGivesItsValuesAndIsLeftAsItIs) {
    // The header's write version: a file that asks for a newer writer than this one may only be read.
    constexpr std::size_t kWriteVersionOffset = 18;
    store.setIntegerForKey("trophy2_x", 120);
    store.close();
    {
        // The stream lives in its own block so that the byte is flushed before the file is read
        // below.
        std::fstream file(storePath(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(kWriteVersionOffset);
        file.put(static_cast<char>(3));
    }
    const std::string before = testing_support::readBytes(storePath());
    testing_support::LogCapture log;
    EXPECT_EQ(store.getIntegerForKey("trophy2_x"), 120);
    EXPECT_FALSE(store.isPersistent());
    store.setIntegerForKey("trophy2_x", 300);
    EXPECT_EQ(store.getIntegerForKey("trophy2_x"), 300) << "for this run";
    EXPECT_EQ(store.getWaitingCount(), 0u) << "nothing waits for a file that never takes it";
    // Closing comes before the checks, so they also cover what close might write or log: the 300
    // must not reach the file.
    store.close();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsAll({"USERDEFAULT", "can only be read", "left as it is"}));
    EXPECT_EQ(testing_support::readBytes(storePath()), before);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{UserDefault::kFileName});
}

}  // namespace
