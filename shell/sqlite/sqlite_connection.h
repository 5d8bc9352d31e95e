#pragma once
// SqliteConnection: one open SQLite database file, shared by the service and its task-run
// inserts. Every statement batch runs under the connection's lock, so an insert and the row id
// read after it belong together. The service marks the connection closed; the SQLite handle
// closes when the last owner lets go of it.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>

#include "shell/sqlite/cancellation_source.h"
#include "shell/sqlite/sqlite_result.h"

struct sqlite3;

namespace NibGame {

class SqliteConnection {
public:
    // Opens file for reading and writing, creating it when missing, in serialized threading
    // mode. The path is a plain file name, never a URI. Throws SqliteError when SQLite cannot.
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Marks the connection as closed for work that has not started yet. Thread-safe.
    void MarkClosed() { closed_.store(true, std::memory_order_release); }
    bool IsClosed() const { return closed_.load(std::memory_order_acquire); }

    // Runs the statements of sql in order; the answer is the first statement that has columns,
    // read whole (the rows of later statements are dropped). Throws SqliteError, or
    // engine::ArgumentError when the answer names a column twice.
    SqliteQueryResult Query(std::string_view sql);
    // Runs the statements of sql in order and returns the number of rows they changed directly.
    std::int64_t Execute(std::string_view sql);
    // Runs the statements of sql in order and returns the first column of the first row of the
    // first statement that has columns, or else the connection's last inserted row id, read
    // under the same lock. With a cancel source that is cancelled by the time the lock is held,
    // runs nothing and returns nullopt. Throws SqliteError.
    std::optional<SqliteValue> InsertValue(std::string_view sql, const CancellationSource* cancel = nullptr);
    // True when sqlite_master has an entry of type table with exactly that name (bound as a
    // statement parameter). Throws SqliteError.
    bool HasTable(std::string_view name);

private:
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::atomic<bool> closed_{false};
};

} // namespace NibGame
