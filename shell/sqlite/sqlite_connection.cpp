/*
 * Runs SQL text against one SQLite handle and turns the outcome into values, counts or errors.
 * Query, Execute and InsertValue each take the connection's mutex and pass their text to RunBatch,
 * which prepares and steps one statement after another; they differ in the sink that receives the
 * answer. HasTable uses a single bound statement instead. RunBatch opens no transaction of its
 * own, so statements that finished before a failing one keep their effect unless the text itself
 * began a transaction.
 */
#include "shell/sqlite/sqlite_connection.h"

#include <climits>
#include <memory>
#include <string>
#include <utility>

#include <sqlite3.h>

#include "platform/engine/errors.h"
#include "shell/sqlite/sqlite_error.h"

namespace NibGame {

namespace {

using StatementPtr = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Both the code and the message describe the handle's latest failed call, so this has to run
// before anything else uses the handle. The statement guards finalise only during unwinding, after
// the exception has been built.
[[noreturn]] void Fail(sqlite3* db) {
    throw SqliteError(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

// Copies the value out, because SQLite's text and blob pointers last only until the statement is
// stepped or finalised.
SqliteValue ReadValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        // The byte count is asked for after the text pointer, so it measures the UTF-8 form.
        // Passing it explicitly keeps any zero bytes inside the text.
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, column));
        // An empty blob comes back as a null pointer with length 0, which makes an empty range
        // here.
        return SqliteBlob(bytes, bytes + sqlite3_column_bytes(stmt, column));
    }
    default:
        return std::monostate{};
    }
}

// What a batch does with its answer: the first statement that has columns.
class BatchSink {
public:
    virtual ~BatchSink() = default;
    // Called once, before the answer's first step.
    virtual void Columns(sqlite3_stmt*) {}
    // Called for each row of the answer.
    virtual void Row(sqlite3_stmt*) {}
};

// Runs the statements of sql in order and returns the rows they changed directly. Statements
// other than the answer are stepped to the end and their rows dropped.
std::int64_t RunBatch(sqlite3* db, std::string_view sql, BatchSink& sink) {
    // sqlite3_prepare_v2 takes the length as an int, so a longer text is refused before the cast
    // below could change its value.
    if (sql.size() > static_cast<std::size_t>(INT_MAX)) {
        throw SqliteError(SQLITE_TOOBIG, "string or blob too big");
    }
    const char* at = sql.data();
    const char* const end = sql.data() + sql.size();
    bool answered = false;
    std::int64_t changed = 0;
    while (at < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = end;
        // Compiles one statement and sets tail just past it. Each statement is prepared only after
        // the earlier ones have run, so "create table t(a); insert into t values(1)" finds its
        // table on the second pass.
        const int prepared = sqlite3_prepare_v2(db, at, static_cast<int>(end - at), &raw, &tail);
        StatementPtr stmt(raw, &sqlite3_finalize);
        if (prepared != SQLITE_OK) {
            Fail(db);
        }
        at = tail;
        if (!stmt) {
            continue; // only white space or a comment
        }
        // The column count is known before any row is read, so a select that finds nothing is
        // still the answer. In "insert into t values(1); select 2; select 3" the answer is the
        // select of 2.
        const bool isAnswer = !answered && sqlite3_column_count(raw) > 0;
        if (isAnswer) {
            answered = true;
            sink.Columns(raw);
        }
        const sqlite3_int64 totalBefore = sqlite3_total_changes64(db);
        int rc = SQLITE_OK;
        // Stepping goes on to the end even when the sink ignores the rows, since a statement left
        // half way may not have done all its work.
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            if (isAnswer) {
                sink.Row(raw);
            }
        }
        if (rc != SQLITE_DONE) {
            Fail(db);
        }
        // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE, so it counts only
        // when this statement changed something; the total also moves for trigger changes.
        if (sqlite3_total_changes64(db) != totalBefore) {
            // An insert of 2 rows whose trigger writes 2 more moves the total by 4 but adds 2
            // here. A select after it leaves the total alone and adds 0, although
            // sqlite3_changes64 would still say 2.
            changed += sqlite3_changes64(db);
        }
    }
    return changed;
}

// Keeps the whole answer in memory. When no statement of the batch has columns, neither method is
// called and both the map and the rows stay empty.
class AnswerSink : public BatchSink {
public:
    void Columns(sqlite3_stmt* stmt) override {
        cache.FieldCount = sqlite3_column_count(stmt);
        for (int i = 0; i < cache.FieldCount; ++i) {
            std::string name = sqlite3_column_name(stmt, i);
            // The map holds one entry per name, so "select 1 as x, 2 as x" is refused. This
            // happens before the answer's first step, but earlier statements of the batch have
            // already run.
            if (cache.Fields.contains(name)) {
                throw engine::ArgumentError("[SqliteService] the answer has two columns named \"" + name +
                                            "\"; give repeated columns distinct aliases");
            }
            cache.Fields.emplace(name, FiledCache{name, i});
        }
    }
    void Row(sqlite3_stmt* stmt) override {
        ResultRow row;
        row.fields.reserve(static_cast<std::size_t>(cache.FieldCount));
        for (int i = 0; i < cache.FieldCount; ++i) {
            // Fields are added in ordinal order, which is what lets FiledCache::Idx index them
            // later.
            row.fields.emplace_back(ReadValue(stmt, i));
        }
        rows.push_back(std::move(row));
    }

    TableCache cache;
    std::vector<ResultRow> rows;
};

// Keeps the first column of the first row and ignores later rows. The two flags tell "no answer at
// all" from "an answer without rows", where value stays NULL.
class ScalarSink : public BatchSink {
public:
    void Columns(sqlite3_stmt*) override { answered = true; }
    void Row(sqlite3_stmt* stmt) override {
        if (!haveRow) {
            haveRow = true;
            value = ReadValue(stmt, 0);
        }
    }

    bool answered = false;
    bool haveRow = false;
    SqliteValue value;
};

} // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    // No SQLITE_OPEN_URI, and an absolute path never starts with "file:", so the name is taken
    // as it is even where URIs are enabled globally.
    const std::string name = std::filesystem::absolute(file).string();
    const int rc = sqlite3_open_v2(
        name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // SQLite usually hands out a handle even when opening fails. The message must be read before
    // that handle is closed, and it is closed here because a throwing constructor never reaches
    // the destructor.
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw SqliteError(rc, message + ": " + name);
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(db_);
}

SqliteQueryResult SqliteConnection::Query(std::string_view sql) {
    std::scoped_lock lock(mutex_);
    AnswerSink sink;
    RunBatch(db_, sql, sink);
    // Set only once the whole batch has succeeded, and also when the text had no answer and the
    // map is empty.
    sink.cache.Inited = true;
    return SqliteQueryResult(std::move(sink.cache), std::move(sink.rows));
}

std::int64_t SqliteConnection::Execute(std::string_view sql) {
    std::scoped_lock lock(mutex_);
    // The base sink's empty handlers drop the answer's rows, while RunBatch still steps that
    // statement to its end.
    BatchSink sink;
    return RunBatch(db_, sql, sink);
}

std::optional<SqliteValue> SqliteConnection::InsertValue(std::string_view sql,
                                                         const CancellationSource* cancel) {
    std::scoped_lock lock(mutex_);
    // Tested after the lock is taken, because waiting for another batch can take a while.
    // Cancelling after this point no longer has any effect.
    if (cancel && cancel->IsCancellationRequested()) {
        return std::nullopt;
    }
    ScalarSink sink;
    RunBatch(db_, sql, sink);
    // Goes by answered, not by haveRow: an "insert or ignore ... returning id" that inserts
    // nothing yields NULL here, not the row id of some older insert.
    if (sink.answered) {
        return sink.value;
    }
    // The row id belongs to the connection, not to this batch: text that inserts nothing gets the
    // id of an earlier insert, or 0 if there was none.
    return SqliteValue(static_cast<std::int64_t>(sqlite3_last_insert_rowid(db_)));
}

bool SqliteConnection::HasTable(std::string_view name) {
    // sqlite_master covers the main database only, so temporary and attached tables are not found.
    // The comparison is case-sensitive: "Users" does not match a table created as "users".
    static constexpr std::string_view kSql = "select 1 from sqlite_master where type = 'table' and name = ?1";
    std::scoped_lock lock(mutex_);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, kSql.data(), static_cast<int>(kSql.size()), &raw, nullptr) != SQLITE_OK) {
        Fail(db_);
    }
    StatementPtr stmt(raw, &sqlite3_finalize);
    // An empty view may hold a null pointer, which SQLite would bind as NULL instead of empty
    // text. SQLITE_TRANSIENT makes SQLite take its own copy of the name.
    if (sqlite3_bind_text64(raw, 1, name.empty() ? "" : name.data(), name.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK) {
        Fail(db_);
    }
    // One step settles it: a row means the table exists, and being done at once means it does not.
    const int rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Fail(db_);
    }
    return rc == SQLITE_ROW;
}

} // namespace NibGame
