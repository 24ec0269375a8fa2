#pragma once

#include <string>

struct sqlite3;

namespace testing_support {

/// A second connection to a store file that holds it locked, as another process of the game would, until
/// it is released or destroyed.
class StoreLock final {
public:
    /// How the other connection holds the file: writing it (no one else may read or write), in the
    /// middle of a write (others may read), or reading it in a transaction (others may not write).
    enum class Kind { Exclusive, Writing, Reading };

    /// Opens `path` and takes a lock of that kind on it; held() tells whether that worked.
    explicit StoreLock(const std::string& path, Kind kind = Kind::Exclusive);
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
