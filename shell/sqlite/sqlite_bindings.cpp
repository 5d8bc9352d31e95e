// Script access to the SQLite service. The task forms reach scripts as promises: a completed
// task resolves with its result, a faulted one rejects with the error's text, a cancelled one
// rejects with "the task was cancelled".

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "platform/script/binding.h"
#include "platform/script/promise.h"
#include "shell/sqlite/sqlite_service.h"

namespace NibGame {
namespace {

// Rethrowing is the way to look inside an exception_ptr. The pointer must not be null, which is
// why AsPromise calls this only for a faulted task. Exceptions not derived from std::exception
// have no text to read and get the fixed one.
std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // The text is copied into the returned string before the exception object can go away.
        return e.what();
    } catch (...) {
        return "unknown native exception";
    }
}

// The promise of a task; toScript turns the completed task's value into what scripts get.
template <class T, class F> script::Deferred AsPromise(typename SqliteTask<T>::Ptr task, F toScript) {
    // The callback captures toScript by value because it may run after AsPromise has returned. The
    // task itself is moved into FromTask, so this function keeps no hold on it.
    return script::FromTask(std::move(task),
                            [toScript](const SqliteTask<T>& ended, const script::Promise& p) {
                                // Result is read only on this branch, and Error only on the next.
                                // What remains, neither success nor fault, is treated as
                                // cancelled, so each ended task settles its promise exactly once.
                                if (ended.IsCompletedSuccessfully()) {
                                    p.Resolve(toScript(ended.Result()));
                                } else if (ended.IsFaulted()) {
                                    p.Reject(ErrorText(ended.Error()));
                                } else {
                                    p.Reject("the task was cancelled");
                                }
                            });
}

// Copies the result into an object of its own, so what a script holds does not depend on how long
// the task or the temporary lives.
std::shared_ptr<SqliteQueryResult> Shared(const SqliteQueryResult& r) {
    return std::make_shared<SqliteQueryResult>(r);
}
std::shared_ptr<SqliteExecuteResult> Shared(const SqliteExecuteResult& r) {
    return std::make_shared<SqliteExecuteResult>(r);
}
// A task-run insert cancelled in time resolves with null.
std::shared_ptr<SqliteExecuteResult> Shared(const SqliteService::InsertTaskResult& r) {
    // The dereferenced value picks the overload for a plain execute result. A script must
    // therefore check for null before it reads AffectRows.
    return r ? Shared(*r) : nullptr;
}

} // namespace
} // namespace NibGame

// Each statement has a Sync form, which returns its shared result directly, and a task form, which
// goes through AsPromise. The lambdas passed to AsPromise are needed because Shared is overloaded
// and its bare name would not say which version is meant.
NIB_SCRIPT_BINDINGS(RegisterSqliteBindings) {
    using namespace NibGame;
    using Db = SqliteService;
    using Text = const std::string&;
    // Scripts create the source, pass it to InsertInTask and keep it to call Cancel later.
    script::Class<CancellationSource>("NibGame.CancellationSource")
        .Constructor<>()
        .Method("Cancel", &CancellationSource::Cancel)
        .Property("IsCancellationRequested", &CancellationSource::IsCancellationRequested);
    script::Class<SqliteQueryResult>("NibGame.SqliteQueryResult")
        .Property("RowCount", &SqliteQueryResult::RowCount)
        .Method("GetStringValue", [](SqliteQueryResult& r, std::int32_t row, Text field) {
            return r.GetStringValue(row, field);
        });
    // Unlike the query result, this class has a script constructor taking two integers, and its
    // fields can be read directly.
    script::Class<SqliteExecuteResult>("NibGame.SqliteExecuteResult")
        .Constructor<std::int32_t, std::int32_t>()
        .Field("AffectRows", &SqliteExecuteResult::AffectRows)
        .Field("LastInsertRowId", &SqliteExecuteResult::LastInsertRowId);
    script::Class<Db>("NibGame.SqliteService")
        .Constructor<std::string>()
        .Method("Open", &Db::Open)
        .Method("Close", &Db::Close)
        .Method("HasTable", [](Db& db, Text name) { return db.HasTable(name); })
        .Method("QuerySync", [](Db& db, Text sql) { return Shared(db.QuerySync(sql)); })
        .Method("Query",
                [](Db& db, Text sql) {
                    return AsPromise<SqliteQueryResult>(db.Query(sql),
                                                        [](const auto& r) { return Shared(r); });
                })
        .Method("UpdateSync", [](Db& db, Text sql) { return Shared(db.UpdateSync(sql)); })
        .Method("Update",
                [](Db& db, Text sql) {
                    return AsPromise<SqliteExecuteResult>(db.Update(sql),
                                                          [](const auto& r) { return Shared(r); });
                })
        .Method("InsertSync", [](Db& db, Text sql) { return Shared(db.InsertSync(sql)); })
        .Method("Insert",
                [](Db& db, Text sql) {
                    // Uses the plain execute result, so a successful Insert resolves with an
                    // object, while InsertInTask below may resolve with null.
                    return AsPromise<SqliteExecuteResult>(db.Insert(sql),
                                                          [](const auto& r) { return Shared(r); });
                })
        .Method("InsertInTask",
                [](Db& db, Text sql) {
                    // The form without a source gives the script no handle with which to cancel
                    // this insert.
                    return AsPromise<Db::InsertTaskResult>(db.InsertInTask(sql),
                                                           [](const auto& r) { return Shared(r); });
                })
        .Method("InsertInTask",
                [](Db& db, Text sql, std::shared_ptr<CancellationSource> cts) {
                    // Copies of a source share one flag, so a Cancel from the script is seen
                    // through any copy made of *cts. A null source is replaced by a new one that
                    // the script cannot reach, which makes the call act like one nobody cancels.
                    // An insert that is cancelled in time completes successfully with an empty
                    // result, and so takes the resolve path and not the reject path.
                    return AsPromise<Db::InsertTaskResult>(
                        db.InsertInTask(sql, cts ? *cts : CancellationSource()),
                        [](const auto& r) { return Shared(r); });
                })
        .Property("DBFilePath", [](Db& db) { return db.DBFilePath(); })
        .Property("IsOpen", &Db::IsOpen);
}
