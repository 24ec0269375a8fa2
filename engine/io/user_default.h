#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The persistent key/value store of the game, one SQLite table. Every set is committed before it returns,
/// unless another connection holds the file: then the value waits, and is written as soon as the file is
/// free, without a frame ever waiting for it more than a few milliseconds. Reads always give the latest
/// value set.
class UserDefault final {
public:
    /// While a batch lives, the values set wait, and go to the file together, in one transaction, when the
    /// outermost batch ends: a kill never leaves some of them written and others not.
    class Batch final {
    public:
        explicit Batch(UserDefault& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        UserDefault& store_;
    };

    /// Called for each write that changes the store: key, type name ("bool", "integer", "float", "double",
    /// "string") and the value as text.
    using WriteObserver = std::function<void(const std::string& key, const std::string& typeName,
                                             const std::string& valueText)>;

    static constexpr const char* kFileName = "UserDefault.sqlite";

    /// The one instance.
    static UserDefault& getInstance();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;
    ~UserDefault();

    /// The stored bool, or the default when the key is missing or holds another type.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    /// The stored int, or the default when missing or of another type.
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    /// The stored float, or the default when missing or of another type.
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    /// The stored double, or the default when missing or of another type.
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    /// The stored string, or the default when missing or of another type.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());

    /// Stores a bool; a set that changes nothing writes nothing.
    void setBoolForKey(const std::string& key, bool value);
    /// Stores an int.
    void setIntegerForKey(const std::string& key, int value);
    /// Stores a float.
    void setFloatForKey(const std::string& key, float value);
    /// Stores a double.
    void setDoubleForKey(const std::string& key, double value);
    /// Stores a string.
    void setStringForKey(const std::string& key, const std::string& value);

    /// Opens the store at a path now, instead of UserDefault.sqlite in the writable folder on first use.
    /// False when it could only be kept in memory.
    bool openAt(const std::string& path);
    /// The database file in use; "" before opening or when kept in memory.
    const std::string& getPath() const { return path_; }
    /// Whether values reach a database file.
    bool isPersistent() const { return database_ != nullptr; }
    /// Tries again to write the values that wait for a held file, every kRetryIntervalSeconds of the
    /// seconds given; called once a frame.
    void update(double seconds);
    /// How many values wait to be written.
    std::size_t getWaitingCount() const { return pending_.size(); }
    /// Closes the database, first waiting up to the busy timeout for a held file to take the values that
    /// wait; the next use opens it again.
    void close();
    /// Closes, forgets the path given to openAt, the observer, the busy timeout and every value held in
    /// memory.
    void reset();
    /// Sets the hook told about every write.
    void setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }
    /// How long one attempt to open waits for a store that another connection holds locked, milliseconds.
    void setBusyTimeout(int milliseconds) { busyTimeoutMilliseconds_ = milliseconds; }

    /// A store that stays locked is tried this many times, each waiting the busy timeout, before the run
    /// goes on in memory with the file left as it is.
    static constexpr int kOpenAttempts = 3;
    static constexpr int kDefaultBusyTimeoutMilliseconds = 1000;
    /// The longest a write waits for a file another connection holds, milliseconds; then its values wait.
    static constexpr int kWriteWaitMilliseconds = 2;
    /// How often values that wait are tried again, seconds of game time.
    static constexpr double kRetryIntervalSeconds = 0.25;

private:
    struct Entry {
        std::string type;
        std::string text;
    };

    UserDefault() = default;

    /// Why a store could not be opened: held by another connection, a damaged file, or anything else
    /// (a folder in its place, no permission), which is left alone as well.
    enum class OpenFault { None, Busy, Damaged, Unusable };

    /// The rows a damaged file still gives, and what it would not give.
    struct Salvage {
        std::map<std::string, Entry> rows;
        std::string lost;  ///< "" when every row was read
    };

    void ensureOpen();
    void openDamaged(const std::string& path, const std::string& fault);
    void keepReadOnly(const std::string& path);
    static Salvage salvage(const std::string& path);
    OpenFault openWithRetries(const std::string& path, std::string& fault);
    OpenFault openDatabase(const std::string& path, std::string& fault);
    static OpenFault faultOf(int result);
    OpenFault quickCheck(std::string& fault);
    OpenFault loadEntries(std::string& fault);
    void closeDatabase();
    bool moveAside(const std::string& path, std::string& story);
    const std::string* storedText(const std::string& key, const char* type);
    void store(const std::string& key, const char* type, const std::string& text);
    void writePending();
    int writeAllPending(std::string& fault);
    void replaceDamagedFile(const std::string& fault);
    int execute(const char* sql, std::string& fault);
    int writeRow(const std::string& key, const Entry& entry, std::string& fault);

    enum class State { Closed, Open, Memory };

    State state_ = State::Closed;
    std::string explicitPath_;
    std::string path_;
    sqlite3* database_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Entry> entries_;
    std::map<std::string, Entry> pending_;  ///< set, not yet in the file
    int batchDepth_ = 0;
    double sinceRetrySeconds_ = 0;
    bool waitReported_ = false;  ///< the values waiting now have been told in the log
    std::set<std::string> reportedKeys_;
    WriteObserver observer_;
    int busyTimeoutMilliseconds_ = kDefaultBusyTimeoutMilliseconds;
};

}  // namespace engine
