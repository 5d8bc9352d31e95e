/*
 * Ties one database path to a shared connection and offers its SQL calls as plain results or as
 * tasks. The plain calls get the connection from OpenConnection, which throws when closed; Query,
 * Update and Insert wrap them so that a throw ends up in the task. InsertInTask gives a worker its
 * own share of the connection and posts the outcome back through the player. Close, called
 * directly or on the exit message, marks the connection, so inserts still waiting for a worker end
 * with the not-opened error.
 */
#include "shell/sqlite/sqlite_service.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "framework/event/imirel_event.h"
#include "framework/event/life_cycle_event.h"
#include "framework/host/mirel_env.h"
#include "framework/host/mirel_envs.h"
#include "framework/log/flog.h"
#include "platform/engine/errors.h"
#include "platform/engine/file_io.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/player.h"
#include "shell/sqlite/sqlite_connection.h"
#include "shell/sqlite/sqlite_workers.h"

namespace NibGame {

namespace {

using MirelFramework::IMirelEvent;
using MirelFramework::LifeCycleEvent;
using MirelFramework::LifeCycleEventType;

// Together with the service's address this forms the listener's key; Open and Unsubscribe must use
// the same one.
constexpr std::uintptr_t kLifeCycleTag = 1;

// The database file for a script-given path: confined to the persistent data folder.
std::filesystem::path ResolvePath(const std::string& path) {
    if (path.empty()) {
        throw engine::ArgumentError("[SqliteService] the database path is empty");
    }
    // Made absolute and normalised because the comparisons below work on path text alone.
    const std::filesystem::path root =
        std::filesystem::absolute(engine::Paths::PersistentDataPath()).lexically_normal();
    std::string relative = path;
    if (const std::filesystem::path given(path); given.is_absolute()) {
        // With root /data, "/data/x/../a.db" becomes "a.db", while "/etc/a.db" becomes
        // "../etc/a.db" and is passed on as a plain "..". The result is empty when there is no
        // relative form, as between two drives.
        const std::filesystem::path inside = given.lexically_normal().lexically_relative(root);
        relative = inside.empty() || *inside.begin() == ".." ? std::string("..") : inside.string();
    }
    std::optional<std::filesystem::path> file = engine::ConfinePath(root, relative);
    if (!file || file->lexically_normal() == root) {
        throw engine::ArgumentError("[SqliteService] the database path \"" + path +
                                    "\" is not a file inside the persistent data folder");
    }
    return *file;
}

// The bus of the application context: the default host's event module, held weakly so a bus
// that goes away first is not touched.
std::weak_ptr<IMirelEvent> ContextEventBus() {
    MirelFramework::MirelEnv* env = MirelFramework::MirelEnvs::defaultEnv;
    IMirelEvent* bus = env ? env->GetModule<IMirelEvent>() : nullptr;
    if (!bus) {
        return {};
    }
    // GetModule gives a bare pointer, so the owning entry is looked up to get something that can
    // be held weakly.
    for (const auto& module : env->Modules()) {
        if (dynamic_cast<IMirelEvent*>(module.get()) == bus) {
            // Shares ownership with the module but points at its bus interface.
            return std::shared_ptr<IMirelEvent>(module, bus);
        }
    }
    return {};
}

// Logs the not-opened message as an error and returns it as the error to raise.
engine::InvalidOperationError NotOpened(const std::string& path) {
    const std::string message = "[SqliteService] [" + path + "] is not opened";
    engine::Log::Error(message);
    return engine::InvalidOperationError(message);
}

// An insert's value as a 32-bit row id; NULL (an answer without rows) reads as 0.
std::int32_t ToRowId(const SqliteValue& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Throws instead of cutting bits off, so 3000000000 is an error and never a wrong negative id.
    auto narrow = [](std::int64_t v) {
        if (v < kMin || v > kMax) {
            throw std::overflow_error("[SqliteService] row id " + std::to_string(v) +
                                      " does not fit a 32-bit integer");
        }
        return static_cast<std::int32_t>(v);
    };
    if (std::holds_alternative<std::monostate>(value)) {
        return 0;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        return narrow(*integer);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        const double rounded = std::nearbyint(*real); // to even, as the default rounding mode does
        // The test is made on the rounded value: 2147483647.4 becomes 2147483647 and passes,
        // 2147483647.5 becomes 2147483648 and is refused. Written as a negation, it also refuses
        // NaN, for which both comparisons are false.
        if (!(rounded >= kMin && rounded <= kMax)) {
            throw std::overflow_error("[SqliteService] row id " + SqliteValueText(value) +
                                      " does not fit a 32-bit integer");
        }
        return static_cast<std::int32_t>(rounded);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        std::int64_t parsed = 0;
        const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), parsed);
        // The whole text must be a number: "42" gives 42, while "42a" stops early and ends in the
        // FormatError below, as do "+42" and " 42".
        if (ec == std::errc() && end == text->data() + text->size()) {
            return narrow(parsed);
        }
        // Digits too many for 64 bits land here; "3000000000" still parses and is refused by
        // narrow.
        if (ec == std::errc::result_out_of_range) {
            throw std::overflow_error("[SqliteService] row id " + *text + " does not fit a 32-bit integer");
        }
    }
    // Blobs have no branch above, so they always end here, whatever their bytes.
    throw engine::FormatError("[SqliteService] the insert's value \"" + SqliteValueText(value) +
                              "\" is not an integer");
}

SqliteExecuteResult InsertResult(const SqliteValue& value) {
    // The 1 is fixed and not counted: a text that inserts several rows reports 1 as well.
    return SqliteExecuteResult(1, ToRowId(value));
}

std::int32_t Saturate(std::int64_t count) {
    // A count above the 32-bit maximum is reported as 2147483647 and does not throw, unlike a row
    // id.
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

// Calls run at once on the calling thread, so the callers' lambdas may capture their arguments by
// reference. Whatever is thrown is kept in the returned task.
template <class T, class F> typename SqliteTask<T>::Ptr RunAsTask(F&& run) {
    try {
        return SqliteTask<T>::FromResult(run());
    } catch (...) {
        return SqliteTask<T>::FromError(std::current_exception());
    }
}

} // namespace

SqliteService::SqliteService(std::string path)
    : dbFilePath_(std::move(path)), file_(ResolvePath(dbFilePath_)) {}

SqliteService::~SqliteService() {
    // The listener captures this, so it has to be off the bus before the service is gone.
    Unsubscribe();
    if (connection_) {
        connection_->MarkClosed();
    }
}

bool SqliteService::Open() {
    if (connection_) {
        return true;
    }
    std::error_code ignored; // a missing folder shows as SQLite's own open error
    std::filesystem::create_directories(file_.parent_path(), ignored);
    // If this throws, connection_ stays empty and no listener has been added, so the service is
    // still closed and Open can be called again.
    connection_ = std::make_shared<SqliteConnection>(file_);
    bus_ = ContextEventBus();
    // Without a bus the service opens all the same, but then nothing closes it on ApplicationExit.
    if (auto bus = bus_.lock()) {
        bus->AddListener(IMirelEvent::Listener<LifeCycleEvent>(
            engine::DelegateKey{this, kLifeCycleTag}, [this](LifeCycleEvent& msg) { OnLifeCycle(msg); }));
    }
    return true;
}

void SqliteService::Close() {
    if (!connection_) {
        return;
    }
    Unsubscribe();
    FLog::I("[SqliteService] [CLOSED] DB " + dbFilePath_);
    // Waiting inserts hold their own share of this object and read the flag from it, so it must be
    // set before the service gives up its pointer.
    connection_->MarkClosed();
    connection_.reset();
}

void SqliteService::OnLifeCycle(LifeCycleEvent& msg) {
    if (msg.Type() == LifeCycleEventType::ApplicationExit) {
        Close();
    }
}

void SqliteService::Unsubscribe() {
    if (auto bus = bus_.lock()) {
        // Repeats the key that Open registered; the handler is left empty.
        bus->RemoveListener(
            IMirelEvent::Listener<LifeCycleEvent>(engine::DelegateKey{this, kLifeCycleTag}, {}));
    }
    bus_.reset();
}

std::shared_ptr<SqliteConnection> SqliteService::OpenConnection() const {
    if (!connection_) {
        throw NotOpened(dbFilePath_);
    }
    // Returns a share, so the connection stays alive for the whole of the caller's expression.
    return connection_;
}

bool SqliteService::HasTable(std::string_view tblName) {
    return OpenConnection()->HasTable(tblName);
}

SqliteQueryResult SqliteService::QuerySync(std::string_view cmdStr) {
    return OpenConnection()->Query(cmdStr);
}

SqliteTask<SqliteQueryResult>::Ptr SqliteService::Query(std::string_view cmdStr) {
    return RunAsTask<SqliteQueryResult>([&] { return QuerySync(cmdStr); });
}

SqliteExecuteResult SqliteService::UpdateSync(std::string_view cmdStr) {
    return SqliteExecuteResult(Saturate(OpenConnection()->Execute(cmdStr)), -1);
}

SqliteTask<SqliteExecuteResult>::Ptr SqliteService::Update(std::string_view cmdStr) {
    return RunAsTask<SqliteExecuteResult>([&] { return UpdateSync(cmdStr); });
}

SqliteExecuteResult SqliteService::InsertSync(std::string_view cmdStr) {
    // The value can be taken unchecked: InsertValue returns nullopt only for a cancelled source,
    // and none is passed.
    return InsertResult(*OpenConnection()->InsertValue(cmdStr));
}

SqliteTask<SqliteExecuteResult>::Ptr SqliteService::Insert(std::string_view cmdStr) {
    return RunAsTask<SqliteExecuteResult>([&] { return InsertSync(cmdStr); });
}

SqliteTask<SqliteService::InsertTaskResult>::Ptr SqliteService::InsertInTask(std::string cmdStr,
                                                                             CancellationSource cts) {
    using Task = SqliteTask<InsertTaskResult>;
    // Tested before cancellation, so a closed service gives a faulted task even when the source is
    // already cancelled.
    if (!connection_) {
        return Task::FromError(std::make_exception_ptr(NotOpened(dbFilePath_)));
    }
    if (cts.IsCancellationRequested()) {
        return Task::FromCanceled();
    }
    auto task = Task::Pending();
    // The lambda holds copies and shares but not this, so the service may be closed or destroyed
    // while the insert waits or runs.
    SqliteWorkers::Run(
        [connection = connection_, sql = std::move(cmdStr), cts, task, path = dbFilePath_]() mutable {
            // The worker's outcome, handed to the main thread; the task itself is touched only there.
            enum class Outcome { Canceled, Closed, Done, Failed } outcome = Outcome::Done;
            InsertTaskResult result;
            std::exception_ptr error;
            // Asked again because the source may have been cancelled, or the service closed, while
            // the job waited for a worker.
            if (cts.IsCancellationRequested()) {
                outcome = Outcome::Canceled;
            } else if (connection->IsClosed()) {
                outcome = Outcome::Closed;
            } else {
                try {
                    // InsertValue looks at the source once more under the lock. If it returns
                    // nullopt, result stays empty and the outcome stays Done, so the task
                    // completes with none and does not end as cancelled.
                    if (std::optional<SqliteValue> value = connection->InsertValue(sql, &cts)) {
                        // This can throw for an id that does not fit, after the insert has run;
                        // the task then fails although the row is stored.
                        result = InsertResult(*value);
                    }
                } catch (...) {
                    outcome = Outcome::Failed;
                    error = std::current_exception();
                }
            }
            connection.reset(); // the last task to end closes a closed connection
            engine::Player::Get().Post([task = std::move(task), outcome, result, error, path] {
                switch (outcome) {
                case Outcome::Canceled:
                    task->SetCanceled();
                    break;
                case Outcome::Closed:
                    // NotOpened also writes the error to the log, so a closed outcome is logged
                    // from this callback and not from the worker.
                    task->SetError(std::make_exception_ptr(NotOpened(path)));
                    break;
                case Outcome::Failed:
                    task->SetError(error);
                    break;
                case Outcome::Done:
                    task->SetResult(result);
                    break;
                }
            });
        });
    // Still pending at this point; only the posted callback finishes it.
    return task;
}

} // namespace NibGame
