/*
 * Holds a write transaction open on its own SQLite connection; closing that connection ends the
 * lock.
 */
#include "tests/support/store_lock.h"

#include <sqlite3.h>

namespace testing_support {

StoreLock::StoreLock(const std::string& path) {
    // Without SQLITE_OPEN_CREATE a missing file fails here; release() still closes the handle left
    // by a failed open.
    if (sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
    held_ = sqlite3_exec(database_, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) == SQLITE_OK;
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
