#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/user_default.h"
#include "fuzz/fuzz_support.h"

namespace {

struct Row {
    std::string key;
    std::string type;
    std::string value;
};

// Lines of "type<TAB>key<TAB>value"; a line without two tabs is a key whose type and value are the line.
std::vector<Row> rowsOf(const std::string& text) {
    std::vector<Row> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos) {
            rows.push_back({line, line, line});
            continue;
        }
        rows.push_back(
            {line.substr(first + 1, second - first - 1), line.substr(0, first), line.substr(second + 1)});
    }
    return rows;
}

// A store file in the store's own table layout holding the rows as they stand.
bool writeStore(const std::string& path, const std::vector<Row>& rows) {
    sqlite3* database = nullptr;
    bool written =
        sqlite3_open(path.c_str(), &database) == SQLITE_OK &&
        sqlite3_exec(database,
                     "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value "
                     "TEXT NOT NULL);",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    written = written && sqlite3_prepare_v2(database, "INSERT OR REPLACE INTO entries VALUES (?1, ?2, ?3);",
                                            -1, &insert, nullptr) == SQLITE_OK;
    for (const Row& row : rows) {
        if (!written) break;
        const std::string* fields[] = {&row.key, &row.type, &row.value};
        for (int i = 0; i < 3; ++i) {
            sqlite3_bind_text(insert, i + 1, fields[i]->data(), static_cast<int>(fields[i]->size()),
                              SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(database);
    return written;
}

}  // namespace

// The first byte chooses: 0, the rest is the store file itself; otherwise the rest is rows written into a
// sound store file. Either way the store opens (or runs in memory), reads every key as every type, and a
// value set afterwards reads back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    if (size == 0) return 0;
    fuzz_support::emptyScratchFolder();
    const std::string path = (fuzz_support::scratchFolder() / engine::UserDefault::kFileName).string();
    const std::string rest = fuzz_support::text(bytes + 1, size - 1);
    std::vector<Row> rows;
    if (bytes[0] == 0) {
        std::ofstream(path, std::ios::binary) << rest;
    } else {
        rows = rowsOf(rest);
        if (!writeStore(path, rows)) return 0;
    }
    engine::UserDefault& store = engine::UserDefault::getInstance();
    // Nothing else holds the file; a store that reads as locked would only make the fuzzer wait.
    store.setBusyTimeout(0);
    store.openAt(path);
    for (const Row& row : rows) {
        store.getBoolForKey(row.key);
        store.getIntegerForKey(row.key);
        store.getFloatForKey(row.key);
        store.getDoubleForKey(row.key);
        store.getStringForKey(row.key);
    }
    store.setIntegerForKey("fuzz_check", 7);
    if (store.getIntegerForKey("fuzz_check") != 7) __builtin_trap();
    store.reset();
    return 0;
}
