#pragma once

#include <string>

struct sqlite3;

namespace testing_support {

/// A second connection to a store file that holds it locked, as another process of the game would, until
/// it is released or destroyed.
class StoreLock final {
public:
    /// Opens `path` and takes an exclusive lock on it; held() tells whether that worked.
    explicit StoreLock(const std::string& path);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    bool held() const { return held_; }
    /// Lets the lock go and closes the connection.
    void release();

private:
    sqlite3* database_ = nullptr;
    bool held_ = false;
};

}  // namespace testing_support
