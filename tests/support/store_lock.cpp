/*
 * Locks a database through an open SQLite transaction on its own connection, which release() or
 * the destructor rolls back before closing it.
 */
#include "tests/support/store_lock.h"

#include <sqlite3.h>

namespace testing_support {

StoreLock::StoreLock(const std::string& path, Kind kind) {
    // A failed open can still leave a handle; held_ then stays false and release() just closes the
    // connection.
    if (sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
    static constexpr const char* kTakes[] = {
        "BEGIN EXCLUSIVE;",
        "BEGIN IMMEDIATE;",
        // A read inside a transaction holds its shared lock until the transaction ends.
        "BEGIN; SELECT count(*) FROM sqlite_master;",
    };
    held_ = sqlite3_exec(database_, kTakes[static_cast<int>(kind)], nullptr, nullptr, nullptr) == SQLITE_OK;
}

StoreLock::~StoreLock() {
    release();
}

void StoreLock::release() {
    if (database_ == nullptr) return;
    if (held_) sqlite3_exec(database_, "ROLLBACK;", nullptr, nullptr, nullptr);
    held_ = false;
    sqlite3_close(database_);
    database_ = nullptr;
}

}  // namespace testing_support
