#include "engine/io/user_default.h"

#include <sqlite3.h>

#include <charconv>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/io/file_utils.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kSubsystem[] = "USERDEFAULT";
constexpr char kBool[] = "bool";
constexpr char kInteger[] = "integer";
constexpr char kFloat[] = "float";
constexpr char kDouble[] = "double";
constexpr char kString[] = "string";
// Files SQLite keeps beside a database; they go aside with it so a stale journal never touches a new store.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};
constexpr int kMaxCorruptCopies = 1000;

constexpr char kSetupSql[] =
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT "
    "NULL);";
constexpr char kSelectSql[] = "SELECT key, type, value FROM entries;";
constexpr char kUpsertSql[] = "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3);";

void warn(const std::string& name, const std::string& message) {
    Log::warning(kSubsystem, "[" + name + "]: " + message);
}

std::string lastError(sqlite3* database) {
    return database != nullptr ? sqlite3_errmsg(database) : "out of memory";
}

template <class Number>
std::string numberText(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

template <class Number>
bool parseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                           : std::string();
}

bool bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

// Runs PRAGMA quick_check, which answers one row "ok" on a sound file.
bool quickCheck(sqlite3* database, std::string& fault) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, "PRAGMA quick_check;", -1, &statement, nullptr) != SQLITE_OK) {
        fault = lastError(database);
        return false;
    }
    const int step = sqlite3_step(statement);
    const std::string answer = step == SQLITE_ROW ? columnText(statement, 0) : lastError(database);
    sqlite3_finalize(statement);
    if (answer == "ok") return true;
    fault = "integrity check: " + answer;
    return false;
}

template <class Number>
Number readNumber(const std::string* text, const std::string& key, Number defaultValue) {
    Number value{};
    if (text == nullptr) return defaultValue;
    if (parseNumber(*text, value)) return value;
    warn(key, "stored value \"" + *text + "\" is not a number; using the default");
    return defaultValue;
}

}  // namespace

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

UserDefault::~UserDefault() {
    closeDatabase();
}

void UserDefault::ensureOpen() {
    if (state_ != State::Closed) return;
    std::string path = explicitPath_;
    if (path.empty()) {
        const std::string& folder = FileUtils::getInstance().getWritablePath();
        if (folder.empty()) {
            warn(kFileName, "no writable folder is set; values are kept in memory for this run");
            state_ = State::Memory;
            return;
        }
        path = folder + kFileName;
    }
    std::string fault;
    if (openDatabase(path, fault)) return;
    // One line tells the whole story: what was wrong, where the old file went, and how the run goes on.
    std::string story = "unusable store (" + fault + ")";
    if (moveAside(path, story)) {
        if (openDatabase(path, fault)) {
            warn(path, story + "; starting with an empty store");
            return;
        }
        story += "; a new store fails too (" + fault + ")";
    }
    warn(path, story + "; values are kept in memory for this run");
    state_ = State::Memory;
}

bool UserDefault::openDatabase(const std::string& path, std::string& fault) {
    entries_.clear();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const bool opened = sqlite3_open_v2(path.c_str(), &database_, flags, nullptr) == SQLITE_OK;
    const bool ready = opened && quickCheck(database_, fault) &&
                       sqlite3_exec(database_, kSetupSql, nullptr, nullptr, nullptr) == SQLITE_OK &&
                       sqlite3_prepare_v2(database_, kUpsertSql, -1, &upsert_, nullptr) == SQLITE_OK &&
                       loadEntries(fault);
    if (!ready) {
        if (fault.empty()) fault = lastError(database_);
        closeDatabase();
        return false;
    }
    path_ = path;
    state_ = State::Open;
    return true;
}

bool UserDefault::loadEntries(std::string& fault) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(database_, kSelectSql, -1, &select, nullptr) != SQLITE_OK) return false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        entries_[columnText(select, 0)] = Entry{columnText(select, 1), columnText(select, 2)};
    }
    if (step != SQLITE_DONE) fault = lastError(database_);
    sqlite3_finalize(select);
    return step == SQLITE_DONE;
}

void UserDefault::closeDatabase() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(database_);
    database_ = nullptr;
}

bool UserDefault::moveAside(const std::string& path, std::string& story) {
    std::error_code error;
    int n = 1;
    while (n < kMaxCorruptCopies && fs::exists(path + ".corrupt-" + std::to_string(n), error)) ++n;
    const std::string aside = path + ".corrupt-" + std::to_string(n);
    fs::rename(path, aside, error);
    if (error) {
        story += "; cannot move it aside (" + error.message() + ")";
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        std::error_code companionError;
        if (fs::exists(path + suffix, companionError))
            fs::rename(path + suffix, aside + suffix, companionError);
    }
    story += "; moved aside to " + aside;
    return true;
}

const std::string* UserDefault::storedText(const std::string& key, const char* type) {
    ensureOpen();
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    if (found->second.type == type) return &found->second.text;
    if (reportedKeys_.insert(key).second) {
        warn(key, "stored as " + found->second.type + ", read as " + type + "; using the default");
    }
    return nullptr;
}

bool UserDefault::writeRow(const std::string& key, const char* type, const std::string& text) {
    const bool bound = bindText(upsert_, 1, key) && bindText(upsert_, 2, type) && bindText(upsert_, 3, text);
    const bool written = bound && sqlite3_step(upsert_) == SQLITE_DONE;
    if (!written) warn(key, "write failed (" + lastError(database_) + "); the value lasts for this run only");
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return written;
}

void UserDefault::store(const std::string& key, const char* type, const std::string& text) {
    ensureOpen();
    const auto found = entries_.find(key);
    if (found != entries_.end() && found->second.type == type && found->second.text == text) return;
    if (state_ == State::Open) writeRow(key, type, text);
    entries_[key] = Entry{type, text};
    reportedKeys_.erase(key);
    if (observer_) observer_(key, type, text);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* text = storedText(key, kBool);
    return text != nullptr ? *text == "true" : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    return readNumber(storedText(key, kInteger), key, defaultValue);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    return readNumber(storedText(key, kFloat), key, defaultValue);
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    return readNumber(storedText(key, kDouble), key, defaultValue);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const std::string* text = storedText(key, kString);
    return text != nullptr ? *text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    store(key, kBool, value ? "true" : "false");
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    store(key, kInteger, numberText(value));
}
void UserDefault::setFloatForKey(const std::string& key, float value) {
    store(key, kFloat, numberText(value));
}
void UserDefault::setDoubleForKey(const std::string& key, double value) {
    store(key, kDouble, numberText(value));
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store(key, kString, value);
}

bool UserDefault::openAt(const std::string& path) {
    close();
    explicitPath_ = path;
    ensureOpen();
    return isPersistent();
}

void UserDefault::close() {
    closeDatabase();
    entries_.clear();
    reportedKeys_.clear();
    path_.clear();
    state_ = State::Closed;
}

void UserDefault::reset() {
    close();
    explicitPath_.clear();
    observer_ = nullptr;
}

}  // namespace engine
