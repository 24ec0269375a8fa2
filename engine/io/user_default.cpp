/*
 * Keeps typed key/value settings in a map in memory, backed by a SQLite table. The first get or
 * set opens the database and loads its rows; from then on reads are answered from the map, while a
 * changed value goes to the table, then the map, then the observer. How an open fails decides what
 * follows: a damaged file is moved aside and replaced by a new store, while a locked or otherwise
 * unusable one is left alone and the values live in memory. Closing drops the loaded values, so
 * the next use loads them again.
 */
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
// These names are saved in the type column and compared on reading, so changing one would make
// rows already stored under it read as another type.
constexpr char kBool[] = "bool";
constexpr char kInteger[] = "integer";
constexpr char kFloat[] = "float";
constexpr char kDouble[] = "double";
constexpr char kString[] = "string";
// Files SQLite keeps beside a database; they go aside with it so a stale journal never touches a new store.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};
constexpr int kMaxCorruptCopies = 1000;
// The low byte of an extended result code is its primary code.
constexpr int kPrimaryResultMask = 0xff;

// Runs on each open, so the table is created only if absent. FULL makes SQLite sync to disk at
// each commit.
constexpr char kSetupSql[] =
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT "
    "NULL);";
constexpr char kSelectSql[] = "SELECT key, type, value FROM entries;";
// key is the primary key, so writing an existing key replaces its row. The numbered parameters
// must match the order bound in writeRow.
constexpr char kUpsertSql[] = "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3);";

void warn(const std::string& name, const std::string& message) {
    Log::warning(kSubsystem, "[" + name + "]: " + message);
}

// SQLite leaves the handle null when it cannot even allocate one, and then there is no handle to
// ask for a message.
std::string lastError(sqlite3* database) {
    return database != nullptr ? sqlite3_errmsg(database) : "out of memory";
}

// Without a precision, to_chars gives the shortest text that parses back to the same value, so
// 0.1f is stored as "0.1" and not as a long expansion. The locale plays no part.
template <class Number>
std::string numberText(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// The whole text must be a number that fits: "12.5" read as an int stops at '.' and fails.
template <class Number>
bool parseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// The text is copied because SQLite's pointer dies with the next step or finalize. The size is
// asked for after the text, so it counts the bytes of that form.
std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                           : std::string();
}

// SQLITE_TRANSIENT makes SQLite take its own copy. writeRow needs this: the string made from its
// type argument is gone before the statement is stepped.
bool bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

// A null text means missing or of another type, which storedText has already dealt with. The
// warning here is for a row of the right type whose text does not parse or is out of range.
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

// Acts only in the Closed state and leaves it as Open or Memory on each path, so a failed open is
// not tried again on every get or set; close() is what allows another try.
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
    const OpenFault why = openWithRetries(path, fault);
    if (why == OpenFault::None) return;
    state_ = State::Memory;
    if (why == OpenFault::Busy) {
        warn(path, "store held by another connection (" + fault + ") after " + std::to_string(kOpenAttempts) +
                       " tries; values are kept in memory for this run and the file is left as it is");
        return;
    }
    std::error_code error;
    // Only a damaged regular file goes on to be moved. If the file's kind cannot be determined,
    // the check gives false and nothing is touched.
    if (why == OpenFault::Unusable || !fs::is_regular_file(path, error)) {
        warn(path, "cannot open the store (" + fault +
                       "); values are kept in memory for this run and nothing at its path is touched");
        return;
    }
    // One line tells the whole story: what was wrong, where the old file went, and how the run goes on.
    std::string story = "damaged store (" + fault + ")";
    if (moveAside(path, story)) {
        // openDatabase clears fault, but the first reason is already part of story, so both can
        // appear in the one log line.
        if (openDatabase(path, fault) == OpenFault::None) {
            state_ = State::Open;
            warn(path, story + "; starting with an empty store");
            return;
        }
        story += "; a new store fails too (" + fault + ")";
    }
    warn(path, story + "; values are kept in memory for this run");
}

// Repeats for Busy alone, since waiting does not cure the other faults. With the defaults, a store
// locked throughout holds up the caller for about 3 x 1000 ms.
UserDefault::OpenFault UserDefault::openWithRetries(const std::string& path, std::string& fault) {
    OpenFault why = OpenFault::None;
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        why = openDatabase(path, fault);
        if (why != OpenFault::Busy) return why;
    }
    return why;
}

// Masking lets extended codes take the same branch as their primary: SQLITE_BUSY_SNAPSHOT is 517,
// and 517 & 0xff is 5, SQLITE_BUSY. I/O errors and refused access fall to Unusable, so the file is
// not moved aside on their account.
UserDefault::OpenFault UserDefault::faultOf(int result) {
    switch (result & kPrimaryResultMask) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW:
            return OpenFault::None;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenFault::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return OpenFault::Damaged;
        default:
            return OpenFault::Unusable;
    }
}

// Runs open, integrity check, table setup, statement preparation and loading in that order, each
// only if the one before succeeded. The check comes before the setup so that a damaged file is
// found before anything is written to it. path_ and the Open state are set only at full success.
UserDefault::OpenFault UserDefault::openDatabase(const std::string& path, std::string& fault) {
    entries_.clear();
    fault.clear();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int result = sqlite3_open_v2(path.c_str(), &database_, flags, nullptr);
    OpenFault why = faultOf(result);
    if (why == OpenFault::None) {
        // Both settings come before quickCheck, the first statement to read the file, so that it
        // already waits out a lock.
        sqlite3_extended_result_codes(database_, 1);
        sqlite3_busy_timeout(database_, busyTimeoutMilliseconds_);
        why = quickCheck(fault);
    }
    if (why == OpenFault::None) {
        result = sqlite3_exec(database_, kSetupSql, nullptr, nullptr, nullptr);
        if (result == SQLITE_OK) result = sqlite3_prepare_v2(database_, kUpsertSql, -1, &upsert_, nullptr);
        why = faultOf(result);
    }
    if (why == OpenFault::None) why = loadEntries(fault);
    if (why != OpenFault::None) {
        // The message must be taken before closeDatabase, which destroys the handle that holds it.
        // A failed open can also leave a handle that needs closing.
        if (fault.empty()) fault = lastError(database_);
        closeDatabase();
        entries_.clear();
        return why;
    }
    path_ = path;
    state_ = State::Open;
    return OpenFault::None;
}

// PRAGMA quick_check answers one row "ok" on a sound file; any other answer names the damage.
UserDefault::OpenFault UserDefault::quickCheck(std::string& fault) {
    sqlite3_stmt* statement = nullptr;
    const int prepared = sqlite3_prepare_v2(database_, "PRAGMA quick_check;", -1, &statement, nullptr);
    if (prepared != SQLITE_OK) {
        fault = lastError(database_);
        return faultOf(prepared);
    }
    const int step = sqlite3_step(statement);
    // Read before the finalize below, which would invalidate the column text.
    const std::string answer = step == SQLITE_ROW ? columnText(statement, 0) : lastError(database_);
    sqlite3_finalize(statement);
    if (step == SQLITE_ROW && answer == "ok") return OpenFault::None;
    fault = "integrity check: " + answer;
    // A row other than "ok" is damage, although its step code, SQLITE_ROW, would count as no fault
    // in faultOf.
    return step == SQLITE_ROW ? OpenFault::Damaged : faultOf(step);
}

// Loads the whole table into entries_. Where fault is left empty, openDatabase fills it from the
// connection. A loop that ends on anything but SQLITE_DONE was cut short, and openDatabase then
// discards the rows read so far.
UserDefault::OpenFault UserDefault::loadEntries(std::string& fault) {
    sqlite3_stmt* select = nullptr;
    const int prepared = sqlite3_prepare_v2(database_, kSelectSql, -1, &select, nullptr);
    if (prepared != SQLITE_OK) return faultOf(prepared);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        entries_[columnText(select, 0)] = Entry{columnText(select, 1), columnText(select, 2)};
    }
    if (step != SQLITE_DONE) fault = lastError(database_);
    sqlite3_finalize(select);
    return faultOf(step);
}

// The statement goes first, because sqlite3_close refuses a connection that still has one. Both
// calls accept null and the pointers are cleared, so calling this twice is harmless.
void UserDefault::closeDatabase() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(database_);
    database_ = nullptr;
}

// Picks the first free number: with ".corrupt-1" and ".corrupt-2" present, the file becomes
// ".corrupt-3". What happened is appended to story for the caller to log.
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
    // The suffix goes after the new name, as in "x.corrupt-1-wal", so SQLite still finds these
    // files beside the moved database. A failure here does not undo the move.
    for (const char* suffix : kCompanionSuffixes) {
        std::error_code companionError;
        if (fs::exists(path + suffix, companionError))
            fs::rename(path + suffix, aside + suffix, companionError);
    }
    story += "; moved aside to " + aside;
    return true;
}

// Returns a pointer into entries_, valid until that entry is changed or the map is cleared, so
// callers use it at once. Null stands for both a missing key and a type mismatch.
const std::string* UserDefault::storedText(const std::string& key, const char* type) {
    ensureOpen();
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    if (found->second.type == type) return &found->second.text;
    // insert reports true only for a key not yet in the set, which limits the mismatch warning to
    // once per key until the key is stored again.
    if (reportedKeys_.insert(key).second) {
        warn(key, "stored as " + found->second.type + ", read as " + type + "; using the default");
    }
    return nullptr;
}

// No transaction is open, so the step commits the row by itself. The reset makes the shared
// statement usable for the next write, and clearing the bindings releases the copied texts.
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
    // The type counts as well as the text: integer 1 and double 1.0 are both stored as "1", yet
    // going from one to the other is a change.
    if (found != entries_.end() && found->second.type == type && found->second.text == text) return;
    // The result is not consulted: if the row cannot be written, the map and the observer still
    // receive the value, and writeRow has logged that it lasts for this run only.
    if (state_ == State::Open) writeRow(key, type, text);
    entries_[key] = Entry{type, text};
    reportedKeys_.erase(key);
    // Called last, so an observer that reads the key back gets the new value.
    if (observer_) observer_(key, type, text);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* text = storedText(key, kBool);
    return text != nullptr ? *text == "true" : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    return readNumber(storedText(key, kInteger), key, defaultValue);
}

// Float and double are separate stored types: a value set as float and read with getDoubleForKey
// gives the default.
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

// Closing first drops the old store's values and returns to Closed, without which ensureOpen would
// do nothing. The path is remembered, so a later close() followed by a get or set opens the same
// file; an empty path means the default file.
bool UserDefault::openAt(const std::string& path) {
    close();
    explicitPath_ = path;
    ensureOpen();
    return isPersistent();
}

// Values that were held only in memory are lost here. The explicit path, the observer and the busy
// timeout stay.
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
    busyTimeoutMilliseconds_ = kDefaultBusyTimeoutMilliseconds;
}

}  // namespace engine
