// 10,000 inserts in one transaction through the SQLite service (one composed SQL text per insert,
// as the scripts send them) beside the same texts each prepared, stepped and finalised through raw
// SQLite, which is the cost the service should match. For reference, the same rows through one
// prepared statement with bound values, which no composed text can reach.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "shell/sqlite/sqlite_service.h"

namespace {

constexpr int kInserts = 10000;
// An integer primary key is SQLite's rowid, so inserts that leave out id get one assigned.
constexpr const char* kCreate =
    "create table if not exists t(id integer primary key, score integer, name text)";

// A temporary persistent data folder for one benchmark, removed afterwards.
class DataFolder {
public:
    DataFolder() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string, and path_ is taken from it only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "nib-sqlite-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path_ = pattern;
        // Set here so that the folder is in place before a benchmark constructs its SqliteService,
        // which is given only a file name.
        engine::Paths::SetPersistentDataPath(path_);
    }
    ~DataFolder() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_ServiceInserts(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    // Declared before the service so that it is destroyed after it; the files are removed once the
    // database is closed.
    DataFolder folder;
    NibGame::SqliteService db("bench.db");
    db.Open();
    db.UpdateSync(kCreate);
    for (auto _ : state) {
        // One transaction around all the inserts means one commit per iteration; without it SQLite
        // would commit every row separately and that cost would hide the rest.
        db.UpdateSync("begin");
        for (int i = 0; i < kInserts; ++i) {
            const std::string n = std::to_string(i);
            // For i = 7 the text is: insert into t(score, name) values (7, 'player7').
            benchmark::DoNotOptimize(
                db.InsertSync("insert into t(score, name) values (" + n + ", 'player" + n + "')"));
        }
        db.UpdateSync("commit");
        // Emptying the table is not timed, and it lets every iteration start with no rows, so the
        // table does not grow with the iteration count.
        state.PauseTiming();
        db.UpdateSync("delete from t");
        state.ResumeTiming();
    }
    db.Close();
    state.SetItemsProcessed(state.iterations() * kInserts);
}
BENCHMARK(BM_ServiceInserts)->Unit(benchmark::kMillisecond);

// Opens file with the flags the service uses and makes the table.
sqlite3* OpenRaw(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // FULLMUTEX puts the connection in serialized mode, so the raw calls pay for its locking too.
    sqlite3_open_v2(file.string().c_str(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    return db;
}

void BM_RawTextInserts(benchmark::State& state) {
    DataFolder folder;
    sqlite3* db = OpenRaw(folder.Path() / "bench.db");
    for (auto _ : state) {
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        for (int i = 0; i < kInserts; ++i) {
            const std::string n = std::to_string(i);
            const std::string sql = "insert into t(score, name) values (" + n + ", 'player" + n + "')";
            sqlite3_stmt* insert = nullptr;
            // Every text differs, so each one is compiled anew; this is the work that the prepared
            // variant below saves.
            sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &insert, nullptr);
            // The result is kept because the statement is finalised before the check, which frees
            // it on success and failure alike.
            const int rc = sqlite3_step(insert);
            sqlite3_finalize(insert);
            // An insert returns no rows, so success is SQLITE_DONE and not SQLITE_ROW.
            if (rc != SQLITE_DONE) {
                state.SkipWithError(sqlite3_errmsg(db));
                break;
            }
            benchmark::DoNotOptimize(sqlite3_last_insert_rowid(db));
        }
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_exec(db, "delete from t", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    sqlite3_close_v2(db);
    state.SetItemsProcessed(state.iterations() * kInserts);
}
BENCHMARK(BM_RawTextInserts)->Unit(benchmark::kMillisecond);

void BM_RawPreparedInserts(benchmark::State& state) {
    DataFolder folder;
    sqlite3* db = OpenRaw(folder.Path() / "bench.db");
    sqlite3_stmt* insert = nullptr;
    // Compiled once, outside the timed loop; -1 makes SQLite read the text up to its terminating
    // null.
    sqlite3_prepare_v2(db, "insert into t(score, name) values (?1, ?2)", -1, &insert, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        for (int i = 0; i < kInserts; ++i) {
            const std::string name = "player" + std::to_string(i);
            // Parameters are numbered from 1, matching ?1 and ?2.
            sqlite3_bind_int(insert, 1, i);
            // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the statement does
            // not depend on the lifetime of name.
            sqlite3_bind_text(insert, 2, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE) {
                state.SkipWithError(sqlite3_errmsg(db));
                break;
            }
            benchmark::DoNotOptimize(sqlite3_last_insert_rowid(db));
            // A stepped statement must be reset before new values can be bound to it. The reset
            // keeps the old bindings, which the next row overwrites.
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_exec(db, "delete from t", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    // Finalised before the close, since sqlite3_close_v2 keeps a connection alive while it still
    // has statements.
    sqlite3_finalize(insert);
    sqlite3_close_v2(db);
    state.SetItemsProcessed(state.iterations() * kInserts);
}
BENCHMARK(BM_RawPreparedInserts)->Unit(benchmark::kMillisecond);

} // namespace
