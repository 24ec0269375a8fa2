#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The persistent key/value store of the game, one SQLite table; every set is committed before it returns.
class UserDefault final {
public:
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
    /// Closes the database; the next use opens it again.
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

private:
    struct Entry {
        std::string type;
        std::string text;
    };

    UserDefault() = default;

    /// Why a store could not be opened: held by another connection, a damaged file, or anything else
    /// (a folder in its place, no permission), which is left alone as well.
    enum class OpenFault { None, Busy, Damaged, Unusable };

    void ensureOpen();
    OpenFault openWithRetries(const std::string& path, std::string& fault);
    OpenFault openDatabase(const std::string& path, std::string& fault);
    static OpenFault faultOf(int result);
    OpenFault quickCheck(std::string& fault);
    OpenFault loadEntries(std::string& fault);
    void closeDatabase();
    bool moveAside(const std::string& path, std::string& story);
    const std::string* storedText(const std::string& key, const char* type);
    void store(const std::string& key, const char* type, const std::string& text);
    bool writeRow(const std::string& key, const char* type, const std::string& text);

    enum class State { Closed, Open, Memory };

    State state_ = State::Closed;
    std::string explicitPath_;
    std::string path_;
    sqlite3* database_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Entry> entries_;
    std::set<std::string> reportedKeys_;
    WriteObserver observer_;
    int busyTimeoutMilliseconds_ = kDefaultBusyTimeoutMilliseconds;
};

}  // namespace engine
