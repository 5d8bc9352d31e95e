#pragma once
// SqliteService: the scripts' door to one SQLite database file in the persistent data folder.
// A script makes one service per file, opens it, runs SQL text that it composes itself and reads
// the answers. Every form runs on the calling (main) thread and has finished when it returns,
// except InsertInTask, which runs on a worker and delivers its outcome on the main thread.
//
// Owns: the shared connection while open, and its subscription to the application's life-cycle
// messages. On ApplicationExit it closes itself. Errors of the sync forms are thrown; the task
// forms return a faulted task carrying them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/sqlite/cancellation_source.h"
#include "shell/sqlite/sqlite_result.h"
#include "shell/sqlite/sqlite_task.h"

namespace MirelFramework {
class IMirelEvent;
class LifeCycleEvent;
} // namespace MirelFramework

namespace NibGame {

class SqliteConnection;

class SqliteService {
public:
    // A task-run insert's outcome: the insert's result, or none when cancelled after it started.
    using InsertTaskResult = std::optional<SqliteExecuteResult>;

    // A closed service for the database file path, relative to the persistent data folder or an
    // absolute path inside it. Throws engine::ArgumentError for an empty path and for a path
    // that, normalised, would leave that folder or name the folder itself.
    explicit SqliteService(std::string path);
    ~SqliteService();
    SqliteService(const SqliteService&) = delete;
    SqliteService& operator=(const SqliteService&) = delete;

    // Opens the file (created when missing) and subscribes to the exit message; does nothing when
    // open. Always true; throws SqliteError when SQLite cannot open the file.
    bool Open();
    // Unsubscribes, logs "[SqliteService] [CLOSED] DB <path>" and lets go of the connection; does
    // nothing when closed. A task-run insert already running keeps the connection until it ends.
    void Close();

    // True when the catalogue has a table (not a view or an index) of exactly that name.
    bool HasTable(std::string_view tblName);
    // Runs the text and returns its whole answer.
    SqliteQueryResult QuerySync(std::string_view cmdStr);
    // QuerySync as a task, finished on return.
    SqliteTask<SqliteQueryResult>::Ptr Query(std::string_view cmdStr);
    // Runs the text; {rows changed, -1}.
    SqliteExecuteResult UpdateSync(std::string_view cmdStr);
    // UpdateSync as a task, finished on return.
    SqliteTask<SqliteExecuteResult>::Ptr Update(std::string_view cmdStr);
    // Runs the text; {1, the row id}: the value of the text's first answer when it has one, else
    // the row id of its last insert. Throws std::overflow_error when the id needs more than 32
    // bits (the row is stored).
    SqliteExecuteResult InsertSync(std::string_view cmdStr);
    // InsertSync as a task, finished on return.
    SqliteTask<SqliteExecuteResult>::Ptr Insert(std::string_view cmdStr);
    // InsertSync on a worker thread. Cancelled before the call or before the worker starts: the
    // task ends cancelled and nothing runs. Cancelled before the worker holds the connection: the
    // task completes with none. Later cancellation does not stop the insert. The task ends on the
    // main thread, in a frame after the worker finished.
    SqliteTask<InsertTaskResult>::Ptr InsertInTask(std::string cmdStr, CancellationSource cts = {});

    // The path given to the constructor.
    const std::string& DBFilePath() const { return dbFilePath_; }
    // True while a connection is held.
    bool IsOpen() const { return connection_ != nullptr; }

private:
    void OnLifeCycle(MirelFramework::LifeCycleEvent& msg);
    void Unsubscribe();
    // The connection; logs the not-opened error and throws it when closed.
    std::shared_ptr<SqliteConnection> OpenConnection() const;

    std::string dbFilePath_;
    std::filesystem::path file_;
    std::shared_ptr<SqliteConnection> connection_;
    std::weak_ptr<MirelFramework::IMirelEvent> bus_;
};

} // namespace NibGame
