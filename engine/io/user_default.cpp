/*
 * Keeps typed key-value settings in a map and mirrors them to a one-table SQLite file. The first
 * read or write opens the file and loads every row; after that, getters are answered from the map
 * alone. A setter changes entries_, queues the value in pending_ and tries to write the whole
 * queue in one transaction; what cannot be written waits for a later write, update or close. In
 * the Memory state values last for the run only and nothing is queued. Damage, met at opening or
 * in a write, moves the file aside and carries the known values into a new one.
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
// These names are stored in the type column and compared on reading, so changing one makes values
// already on disk read as their defaults.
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

// Run at every opening, so it must do no harm to an existing table. FULL makes a commit wait until
// its data is synced to disk.
constexpr char kSetupSql[] =
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT "
    "NULL);";
constexpr char kSelectSql[] = "SELECT key, type, value FROM entries;";
// A replaced row is deleted and inserted anew with a row id above the largest one, which is what
// lets salvage tell the newest of several rows with one key.
constexpr char kUpsertSql[] = "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3);";

void warn(const std::string& name, const std::string& message) {
    Log::warning(kSubsystem, "[" + name + "]: " + message);
}

std::string lastError(sqlite3* database) {
    return database != nullptr ? sqlite3_errmsg(database) : "out of memory";
}

template <class Number>
std::string numberText(Number value) {
    // The shortest text that reads back to the same number is written, without regard to locale:
    // 0.1f gives "0.1". The longest double needs 24 characters, so 64 always suffice.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

template <class Number>
bool parseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    // The whole text must be used up: "12abc" stops at 'a' and is refused, as are an empty text
    // and an integer too large for its type.
    return result.ec == std::errc() && result.ptr == end;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    // The text is asked for before its size, since the size then refers to the converted UTF-8
    // form. Building the string from the size keeps zero bytes inside a value.
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                           : std::string();
}

bool bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive the call.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

template <class Number>
Number readNumber(const std::string* text, const std::string& key, Number defaultValue) {
    Number value{};
    // Null means the key is absent or has another type; storedText has already logged the latter.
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
    // This frees the connection only; the last try at waiting values is made in close().
    closeDatabase();
}

void UserDefault::ensureOpen() {
    // Every public read and write comes through here, so a store that was closed opens again at
    // its next use, while Open and Memory return at once.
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
    if (why == OpenFault::None) {
        // SQLite falls back to read-only when a file cannot be opened for writing, and the setup
        // still succeeds if the table exists. Hence the explicit question after a successful
        // opening.
        if (sqlite3_db_readonly(database_, "main") == 1) keepReadOnly(path);
        return;
    }
    // Set before the faults are told apart, so each return below leaves a usable store in memory;
    // openDamaged goes back to Open if a new file can be made.
    state_ = State::Memory;
    if (why == OpenFault::Busy) {
        warn(path, "store held by another connection (" + fault + ") after " + std::to_string(kOpenAttempts) +
                       " tries; values are kept in memory for this run and the file is left as it is");
        return;
    }
    std::error_code error;
    // Only a regular file judged damaged is ever moved. A full disk, a missing permission or a
    // folder at the path says nothing against the data, so those are left alone.
    if (why == OpenFault::Unusable || !fs::is_regular_file(path, error)) {
        warn(path, "cannot open the store (" + fault +
                       "); values are kept in memory for this run and nothing at its path is touched");
        return;
    }
    openDamaged(path, fault);
}

// A file that can be read but not written (no permission, or a header that asks for a newer writer): its
// values are used, nothing is written to it, and nothing waits to be.
void UserDefault::keepReadOnly(const std::string& path) {
    // closeDatabase leaves entries_ as loaded, so the values stay readable after the connection is
    // gone.
    closeDatabase();
    path_.clear();
    state_ = State::Memory;
    warn(path,
         "the store can only be read; its values are used, what is set lasts for this run only and the "
         "file is left as it is");
}

// One line tells the whole story: what was wrong, what still read, where the old file went, and how the
// run goes on.
void UserDefault::openDamaged(const std::string& path, const std::string& fault) {
    // The rows are taken out before the file is moved and before openDatabase clears entries_.
    Salvage kept = salvage(path);
    std::string story = "damaged store (" + fault + "); ";
    story += kept.rows.empty() ? "no row could be read" : std::to_string(kept.rows.size()) + " rows read";
    if (!kept.lost.empty()) story += kept.rows.empty() ? " (" + kept.lost + ")" : "; " + kept.lost;
    std::string reopenFault;
    if (moveAside(path, story)) {
        if (openDatabase(path, reopenFault) == OpenFault::None) {
            entries_ = kept.rows;
            // Everything salvaged is queued as if just set, so the new file receives it in one
            // transaction; if that write fails, the rows stay in pending_ for the next try.
            pending_ = std::move(kept.rows);
            writePending();
            warn(path, story + (entries_.empty() ? "; starting with an empty store"
                                                 : "; they are copied into a new store"));
            return;
        }
        story += "; a new store fails too (" + reopenFault + ")";
    }
    entries_ = std::move(kept.rows);
    warn(path, story + "; values are kept in memory for this run");
}

UserDefault::OpenFault UserDefault::openWithRetries(const std::string& path, std::string& fault) {
    OpenFault why = OpenFault::None;
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        why = openDatabase(path, fault);
        // Only a held file is worth another try. SQLite itself waits up to
        // busyTimeoutMilliseconds_ for a lock inside a try, so that value and kOpenAttempts
        // together decide how long the caller is held up.
        if (why != OpenFault::Busy) return why;
    }
    return why;
}

UserDefault::OpenFault UserDefault::faultOf(int result) {
    // Extended codes carry detail in the higher bits: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff
    // is 5, SQLITE_BUSY. Codes not listed, such as those for a full disk or an I/O error, become
    // Unusable, which never leads to the file being moved.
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

UserDefault::OpenFault UserDefault::openDatabase(const std::string& path, std::string& fault) {
    entries_.clear();
    fault.clear();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int result = sqlite3_open_v2(path.c_str(), &database_, flags, nullptr);
    OpenFault why = faultOf(result);
    if (why == OpenFault::None) {
        sqlite3_extended_result_codes(database_, 1);
        sqlite3_busy_timeout(database_, busyTimeoutMilliseconds_);
        // Opening a database reads little or nothing of the file, so the check is what first
        // brings out a file that is no database. It runs before the setup so that nothing is
        // written to a damaged file.
        why = quickCheck(fault);
    }
    if (why == OpenFault::None) {
        result = sqlite3_exec(database_, kSetupSql, nullptr, nullptr, nullptr);
        if (result == SQLITE_OK) result = sqlite3_prepare_v2(database_, kUpsertSql, -1, &upsert_, nullptr);
        why = faultOf(result);
    }
    if (why == OpenFault::None) why = loadEntries(fault);
    if (why != OpenFault::None) {
        // A step that has set its own fault text keeps it. Otherwise the connection's last error
        // is used, which must be read before the connection is closed.
        if (fault.empty()) fault = lastError(database_);
        closeDatabase();
        // A load that broke off halfway may have left some rows; they go, so a failed opening
        // never passes for a short but complete store.
        entries_.clear();
        return why;
    }
    // Opening waits for a held file; a write in play must not hold up a frame.
    sqlite3_busy_timeout(database_, kWriteWaitMilliseconds);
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
    const std::string answer = step == SQLITE_ROW ? columnText(statement, 0) : lastError(database_);
    sqlite3_finalize(statement);
    if (step == SQLITE_ROW && answer == "ok") return OpenFault::None;
    fault = "integrity check: " + answer;
    // An answer other than "ok" is damage by itself. Without an answer the step's own code
    // decides, so a file locked by another connection counts as Busy and not as Damaged.
    return step == SQLITE_ROW ? OpenFault::Damaged : faultOf(step);
}

UserDefault::OpenFault UserDefault::loadEntries(std::string& fault) {
    sqlite3_stmt* select = nullptr;
    const int prepared = sqlite3_prepare_v2(database_, kSelectSql, -1, &select, nullptr);
    if (prepared != SQLITE_OK) return faultOf(prepared);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        entries_[columnText(select, 0)] = Entry{columnText(select, 1), columnText(select, 2)};
    }
    // The loop also ends on an error, so only SQLITE_DONE proves that all rows were read.
    if (step != SQLITE_DONE) fault = lastError(database_);
    sqlite3_finalize(select);
    return faultOf(step);
}

// Reads the table row by row from the start, and where damage stops it, from the end back to the damage:
// every row before and after a damaged page is kept. The index is never used, so damage there costs
// nothing.
UserDefault::Salvage UserDefault::salvage(const std::string& path) {
    Salvage kept;
    sqlite3* database = nullptr;
    // Read-only, so that the damaged file is moved aside as it was found.
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        kept.lost = "cannot read it (" + lastError(database) + ")";
        // A failed open can still leave a handle that has to be closed; closing null does nothing.
        sqlite3_close(database);
        return kept;
    }
    struct Pass {
        const char* sql;
        std::string edgeKey;  ///< the last key read before the damage
        std::string fault;
    };
    // If rows 41 to 60 of 100 are unreadable, the first pass keeps 1 to 40 and stops, and the
    // second reads from 100 down to 61. The bound of 40 keeps it from reading the first part
    // twice.
    Pass passes[] = {
        {"SELECT rowid, key, type, value FROM entries ORDER BY rowid;", "", ""},
        {"SELECT rowid, key, type, value FROM entries WHERE rowid > ?1 ORDER BY rowid DESC;", "", ""},
    };
    sqlite3_int64 lastForward = 0;
    int unreadable = 0;
    // A damaged index lets a key stand in several rows; the one written last has the highest row id.
    std::map<std::string, sqlite3_int64> rowIds;
    for (Pass& pass : passes) {
        sqlite3_stmt* select = nullptr;
        int step = sqlite3_prepare_v2(database, pass.sql, -1, &select, nullptr);
        // The first statement has no parameter, so this bind fails there without effect; its
        // result is not looked at.
        if (step == SQLITE_OK) sqlite3_bind_int64(select, 1, lastForward);
        while (step == SQLITE_OK || step == SQLITE_ROW) {
            step = sqlite3_step(select);
            if (step != SQLITE_ROW) break;
            const sqlite3_int64 rowId = sqlite3_column_int64(select, 0);
            // Noted before the row is judged, so the second pass does not count an incomplete row
            // again.
            if (&pass == &passes[0]) lastForward = rowId;
            const bool whole = sqlite3_column_type(select, 1) != SQLITE_NULL &&
                               sqlite3_column_type(select, 2) != SQLITE_NULL &&
                               sqlite3_column_type(select, 3) != SQLITE_NULL;
            if (!whole) {
                ++unreadable;
                continue;
            }
            pass.edgeKey = columnText(select, 1);
            const auto seen = rowIds.find(pass.edgeKey);
            // A key in rows 7 and 90 ends with the value of row 90 in either direction: going up,
            // 90 replaces 7; going down, 7 is skipped.
            if (seen != rowIds.end() && seen->second > rowId) continue;
            rowIds[pass.edgeKey] = rowId;
            kept.rows[pass.edgeKey] = Entry{columnText(select, 2), columnText(select, 3)};
        }
        if (step != SQLITE_DONE) pass.fault = lastError(database);
        sqlite3_finalize(select);
        // A forward pass that reached the end has seen the whole table, so the backward pass is
        // not needed.
        if (pass.fault.empty()) break;
    }
    sqlite3_close(database);
    if (!passes[0].fault.empty() && kept.rows.empty()) {
        kept.lost = passes[0].fault;
    } else if (!passes[0].fault.empty()) {
        // The keys are the last ones read on either side of the damage. An empty one means that
        // its pass read no key, and the start or end of the table is named instead.
        const std::string from = passes[0].edgeKey.empty() ? "the start" : "\"" + passes[0].edgeKey + "\"";
        const std::string to = passes[1].edgeKey.empty() ? "the end" : "\"" + passes[1].edgeKey + "\"";
        kept.lost =
            "the rows between " + from + " and " + to + " could not be read (" + passes[0].fault + ")";
    }
    if (unreadable > 0) {
        kept.lost +=
            (kept.lost.empty() ? "" : "; ") + std::to_string(unreadable) + " rows had no key, type or value";
    }
    return kept;
}

void UserDefault::closeDatabase() {
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    // Both calls accept null and the pointers are reset, so closing twice does nothing more.
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(database_);
    database_ = nullptr;
}

bool UserDefault::moveAside(const std::string& path, std::string& story) {
    std::error_code error;
    // Takes the first free number: with .corrupt-1 and .corrupt-2 present the file becomes
    // .corrupt-3. Once 1 to 999 are taken, 1000 is used without a check, so a file of that name is
    // replaced.
    int n = 1;
    while (n < kMaxCorruptCopies && fs::exists(path + ".corrupt-" + std::to_string(n), error)) ++n;
    const std::string aside = path + ".corrupt-" + std::to_string(n);
    fs::rename(path, aside, error);
    if (error) {
        story += "; cannot move it aside (" + error.message() + ")";
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        // A companion that cannot be moved does not fail the whole step; its error is dropped.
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
    // A wrong type is logged once per key, until store() sets the key again. The pointer returned
    // above points into entries_, so it has to be used before the entry changes.
    if (reportedKeys_.insert(key).second) {
        warn(key, "stored as " + found->second.type + ", read as " + type + "; using the default");
    }
    return nullptr;
}

int UserDefault::execute(const char* sql, std::string& fault) {
    const int result = sqlite3_exec(database_, sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) fault = lastError(database_);
    return result;
}

int UserDefault::writeRow(const std::string& key, const Entry& entry, std::string& fault) {
    const bool bound =
        bindText(upsert_, 1, key) && bindText(upsert_, 2, entry.type) && bindText(upsert_, 3, entry.text);
    // A failed bind is reported as SQLITE_NOMEM, which faultOf takes for Unusable, so the value
    // waits for another try and the file is not treated as damaged.
    const int result = bound ? sqlite3_step(upsert_) : SQLITE_NOMEM;
    if (result != SQLITE_DONE) fault = lastError(database_);
    // The statement is reused for each row, and SQLite refuses new bindings until it has been
    // reset, also after a failed step.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

// Every waiting value in one transaction: all of them reach the file, or none. SQLITE_OK, or why not.
int UserDefault::writeAllPending(std::string& fault) {
    // IMMEDIATE asks for the write lock at once, so a file held by another writer fails here,
    // before any row is tried.
    int result = execute("BEGIN IMMEDIATE;", fault);
    for (auto entry = pending_.begin(); result == SQLITE_OK && entry != pending_.end(); ++entry)
        result = writeRow(entry->first, entry->second, fault);
    if (result == SQLITE_OK) result = execute("COMMIT;", fault);
    // Autocommit is off only inside a transaction. If BEGIN failed, or SQLite has already rolled
    // back on its own, there is nothing to undo. The rollback's own error goes to a separate
    // string so that the first fault is the one reported.
    if (result != SQLITE_OK && !sqlite3_get_autocommit(database_)) {
        std::string ignored;
        execute("ROLLBACK;", ignored);
    }
    return result;
}

void UserDefault::writePending() {
    // The retry clock restarts at each call, so a setter's attempt also puts off the next one made
    // by update.
    sinceRetrySeconds_ = 0;
    if (state_ != State::Open || pending_.empty() || batchDepth_ > 0) return;
    std::string fault;
    const int result = writeAllPending(fault);
    if (result == SQLITE_OK) {
        if (waitReported_) Log::info(kSubsystem, "[" + path_ + "]: the values that waited are written");
        pending_.clear();
        waitReported_ = false;
        return;
    }
    // Damage is the one fault that waiting cannot cure. After any other, pending_ is kept whole
    // and the next call writes it again.
    if (faultOf(result) == OpenFault::Damaged) {
        replaceDamagedFile(fault);
        return;
    }
    // A long wait is logged once; the flag falls when a write succeeds, which is then logged too.
    if (waitReported_) return;
    waitReported_ = true;
    warn(path_, "cannot write now (" + fault + "); what is set waits and is tried again every " +
                    numberText(kRetryIntervalSeconds) + " s");
}

// A file that passed the check at its opening and fails a write is damaged where the check did not look:
// it goes aside like any damaged store, and a new one takes every value this run holds (read from the old
// file at the start, or set since).
void UserDefault::replaceDamagedFile(const std::string& fault) {
    const std::string path = path_;
    // Copies are taken because openDatabase clears entries_ and sets path_ anew.
    const std::map<std::string, Entry> known = entries_;
    closeDatabase();
    std::string story = "damaged store found by a write (" + fault + ")";
    std::string reopenFault;
    if (moveAside(path, story) && openDatabase(path, reopenFault) == OpenFault::None) {
        entries_ = known;
        pending_ = known;
        // Called directly and not through writePending, which would come back here if the new file
        // proved damaged as well and could go round without end.
        if (writeAllPending(reopenFault) == SQLITE_OK) {
            pending_.clear();
            warn(path, story + "; every value of this run is copied into a new store");
            return;
        }
        story += "; the new store cannot be written either (" + reopenFault + ")";
        closeDatabase();
    }
    // The values stay readable from entries_. The queue is emptied because nothing can be written
    // for the rest of this opening.
    state_ = State::Memory;
    entries_ = known;
    pending_.clear();
    warn(path, story + "; values are kept in memory for this run");
}

void UserDefault::update(double seconds) {
    // Time counts only while something waits and no batch is open.
    if (pending_.empty() || batchDepth_ > 0) return;
    sinceRetrySeconds_ += seconds;
    if (sinceRetrySeconds_ >= kRetryIntervalSeconds) writePending();
}

void UserDefault::store(const std::string& key, const char* type, const std::string& text) {
    ensureOpen();
    const auto found = entries_.find(key);
    // Nothing is written or announced when nothing changes. The type is compared too, since the
    // integer 5 and the float 5 are both stored as "5".
    if (found != entries_.end() && found->second.type == type && found->second.text == text) return;
    entries_[key] = Entry{type, text};
    // In memory-only mode nothing is queued, so pending_ cannot grow over a long run.
    if (state_ == State::Open) pending_[key] = Entry{type, text};
    reportedKeys_.erase(key);
    // The observer is told before the write and whether or not it succeeds, since the value
    // already holds for every reader.
    if (observer_) observer_(key, type, text);
    writePending();
}

UserDefault::Batch::Batch(UserDefault& store) : store_(store) {
    // While the depth is above 0, setters still change entries_, so reads see new values at once;
    // only the file waits.
    ++store_.batchDepth_;
}

UserDefault::Batch::~Batch() {
    // The depth must fall first, or writePending would return at once. With nested batches only
    // the outermost brings it to 0, so all their values go out in one transaction.
    --store_.batchDepth_;
    store_.writePending();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* text = storedText(key, kBool);
    // Any stored text other than "true" reads as false, not as the default.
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
    // Closing first gives waiting values a last chance in the old file before the path changes. An
    // empty path falls back to the default name in the writable folder.
    close();
    explicitPath_ = path;
    ensureOpen();
    return isPersistent();
}

void UserDefault::close() {
    if (state_ == State::Open && !pending_.empty()) {
        // Play uses a short wait so that no frame is held up; this last attempt may wait as long
        // as an opening does.
        sqlite3_busy_timeout(database_, busyTimeoutMilliseconds_);
        // Cleared so that a failure now is logged again, with its reason, even if the wait was
        // reported before.
        waitReported_ = false;
        writePending();
        if (!pending_.empty()) {
            warn(path_, std::to_string(pending_.size()) + " values could not be written before closing");
        }
    }
    pending_.clear();
    waitReported_ = false;
    closeDatabase();
    entries_.clear();
    reportedKeys_.clear();
    path_.clear();
    // The explicit path and the observer are kept, so the next access opens the same file again
    // and loads its rows afresh.
    state_ = State::Closed;
}

void UserDefault::reset() {
    // Closing comes first because its last write still uses the busy timeout that is put back
    // below.
    close();
    explicitPath_.clear();
    observer_ = nullptr;
    busyTimeoutMilliseconds_ = kDefaultBusyTimeoutMilliseconds;
}

}  // namespace engine
