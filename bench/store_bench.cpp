// One store write while a reader holds the file in a transaction, beside a plain SQLite write of one row
// to a free file with the store's own durability: what the held file costs a frame.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/ratio_main.h"
#include "engine/base/log.h"
#include "engine/io/user_default.h"

namespace {

constexpr char kHeldName[] = "BM_StoreSetWhileAReaderHoldsIt";
constexpr char kBaselineName[] = "BM_SqliteUpsertToAFreeFile";
constexpr char kSetupSql[] =
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT "
    "NULL);";

// The process id in the folder name keeps two runs at the same time out of each other's files.
std::string benchFile(const char* name) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brimlowe-store-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

void BM_StoreSetWhileAReaderHoldsIt(benchmark::State& state) {
    engine::Log::setSink([](engine::LogLevel, const std::string&, const std::string&) {});
    engine::UserDefault& store = engine::UserDefault::getInstance();
    const std::string path = benchFile("held.sqlite");
    store.openAt(path);
    store.setIntegerForKey("trophy2_x", 0);
    sqlite3* reader = nullptr;
    sqlite3_open(path.c_str(), &reader);
    // BEGIN alone takes no lock in SQLite; the SELECT starts the read, and the open transaction
    // then holds its lock on the file until the ROLLBACK below.
    sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM entries;", nullptr, nullptr, nullptr);
    int x = 1;
    for (auto _ : state) store.setIntegerForKey("trophy2_x", x++);
    // Checked while the reader is still in its transaction: a count of zero means the timed writes
    // did not have to wait, so the figure would not show what a held file costs.
    if (store.getWaitingCount() == 0) state.SkipWithError("the reader did not hold the file");
    sqlite3_exec(reader, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    store.reset();
    engine::Log::setSink(nullptr);
}
BENCHMARK(BM_StoreSetWhileAReaderHoldsIt)->Unit(benchmark::kMillisecond);

void BM_SqliteUpsertToAFreeFile(benchmark::State& state) {
    sqlite3* database = nullptr;
    sqlite3_open(benchFile("free.sqlite").c_str(), &database);
    // The library may call this function several times with different iteration counts, so the
    // table may already be there; the upsert then replaces the row under the one key.
    sqlite3_exec(database, kSetupSql, nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(database, "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3);", -1,
                       &upsert, nullptr);
    int x = 1;
    for (auto _ : state) {
        const std::string value = std::to_string(x++);
        sqlite3_bind_text(upsert, 1, "trophy2_x", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, "integer", -1, SQLITE_STATIC);
        // The text dies at the end of the iteration, so SQLite is told to copy it; the two
        // literals above outlive the statement and need no copy.
        sqlite3_bind_text(upsert, 3, value.c_str(), -1, SQLITE_TRANSIENT);
        // With no transaction open, the step commits by itself, so an iteration includes the
        // synced write.
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("the write failed");
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(database);
}
BENCHMARK(BM_SqliteUpsertToAFreeFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int result = bench::runWithRatio(argc, argv, kHeldName, kBaselineName,
                                           "store write to a held file / plain write to a free file");
    std::error_code ignored;
    // An error in the clean-up is dropped, so that the benchmark's own result stands as the exit
    // code.
    std::filesystem::remove_all(std::filesystem::path(benchFile("x")).parent_path(), ignored);
    return result;
}
