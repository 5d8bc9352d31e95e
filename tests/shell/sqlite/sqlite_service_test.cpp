/*
 * Exercises the SQLite service on real files in a temporary data folder, from opening and path
 * checks through queries, updates and inserts to closing. Each operation has a direct form that
 * throws and a task form that stores the same error for Result to rethrow, and the tests hold the
 * two against each other. The service must be open before any statement runs, and a closed one can
 * be opened again. The last fixture adds an event bus, through which the application's exit
 * message closes the services that are open.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "framework/event/default_event.h"
#include "framework/event/life_cycle_event.h"
#include "framework/host/mirel_env.h"
#include "platform/engine/errors.h"
#include "platform/engine/scene_object.h"
#include "shell/sqlite/sqlite_error.h"
#include "tests/shell/sqlite/sqlite_fixture.h"

namespace {

using NibGame::SqliteError;
using NibGame::SqliteExecuteResult;
using NibGame::SqliteService;
using NibGame::SqliteValue;
namespace fs = std::filesystem;

// The text of an exception held in an exception_ptr, checked to be of type E.
template <class E> std::string ErrorOf(const std::exception_ptr& error) {
    // Rethrowing is the way to look inside an exception_ptr, which must not be null here. An error
    // of another type gives the placeholder text, so the caller's search for an expected word
    // fails and no exception escapes.
    try {
        std::rethrow_exception(error);
    } catch (const E& e) {
        return e.what();
    } catch (...) {
        return "<another exception type>";
    }
}

using SqliteServiceTest = nibtest::SqliteTest;

TEST_F(SqliteServiceTest, OpenAndCloseAreIdempotentAndReopenKeepsTheData) {
    // Building the service does not open it; only Open does.
    SqliteService db("test.db");
    EXPECT_FALSE(db.IsOpen());
    db.Close(); // closed already: nothing to do, nothing logged
    EXPECT_TRUE(db.Open());
    EXPECT_TRUE(db.Open());
    EXPECT_TRUE(db.IsOpen());
    db.UpdateSync("create table t(a); insert into t values (7)");

    db.Close();
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    // Two Close calls but one log line, since the second finds nothing to close.
    EXPECT_EQ(log.Count(engine::LogKind::Info, "[SqliteService] [CLOSED] DB test.db"), 1u);

    db.Open();
    EXPECT_EQ(db.QuerySync("select a from t").GetStringValue(0, "a"), "7");
    // The path is reported as it was given, not as the full path inside the data folder.
    EXPECT_EQ(db.DBFilePath(), "test.db");
}

TEST_F(SqliteServiceTest, OpeningAMissingFileCreatesAnEmptyDatabase) {
    SqliteService db("saves/slot1.db");
    EXPECT_FALSE(fs::exists(dir / "saves/slot1.db"));
    db.Open();
    // The saves folder did not exist either, so Open creates missing parent folders along with the
    // file.
    EXPECT_TRUE(fs::is_regular_file(dir / "saves/slot1.db"));
    EXPECT_FALSE(db.HasTable("anything"));
    // SQLite's own schema table can be queried but does not list itself, so it is reported as
    // absent.
    EXPECT_FALSE(db.HasTable("sqlite_master"));
}

TEST_F(SqliteServiceTest, HasTableFindsTablesOnlyAndBindsTheName) {
    auto db = OpenDb();
    // Inside a quoted name, two double quotes stand for one, so the last table is called
    // we"ird'name.
    db->UpdateSync(R"(create table items(id integer primary key, name text);
                      create view items_view as select name from items;
                      create index items_idx on items(name);
                      create table "we""ird'name"(x);)");
    struct Case {
        std::string name;
        bool found;
    };
    // The names with quotes would break or change the lookup if they were pasted into its text. As
    // a bound value, x' or '1'='1 is just the name of no table.
    const std::vector<Case> cases = {
        {"items", true},         {"we\"ird'name", true}, {"items_view", false},
        {"items_idx", false},    {"missing", false},     {"", false},
        {"x' or '1'='1", false}, {"items' --", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db->HasTable(c.name), c.found) << c.name;
    }
}

TEST_F(SqliteServiceTest, QueryReadsEveryRowWithItsTypedValuesAndColumnMap) {
    auto db = OpenDb();
    db->UpdateSync("create table t(id integer, name text, score real, data blob, note text);"
                   "insert into t values (1, 'ann', 2.5, x'4142', null), (2, 'bob', -1.0, x'', 'hi')");

    const auto answer = db->QuerySync("select id, name, score, data, note from t order by id");
    ASSERT_EQ(answer.RowCount(), 2);
    const auto& cache = answer.Cache();
    EXPECT_TRUE(cache.Inited);
    EXPECT_EQ(cache.FieldCount, 5);
    EXPECT_EQ(cache.Fields.at("score").Idx, 2);
    EXPECT_EQ(cache.Fields.at("score").Name, "score");
    // Values keep their SQLite types: x'4142' becomes the bytes A and B, and null equals a
    // default-built SqliteValue.
    const auto& first = answer.Rows()[0].fields;
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0].Value(), SqliteValue(std::int64_t{1}));
    EXPECT_EQ(first[1].Value(), SqliteValue(std::string("ann")));
    EXPECT_EQ(first[2].Value(), SqliteValue(2.5));
    EXPECT_EQ(first[3].Value(), SqliteValue(NibGame::SqliteBlob{'A', 'B'}));
    EXPECT_EQ(first[4].Value(), SqliteValue());
    EXPECT_EQ(answer.Rows()[1].fields[1].StringValue(), "bob");

    // A batch answers with its first statement that has columns; the others still run.
    const auto batch = db->QuerySync("insert into t(id) values (3); select count(*) as n from t; "
                                     "insert into t(id) values (4)");
    // The count is 3 because the insert before it has run and the one after it has not. The next
    // query sees 4, so the batch went on past its answer.
    EXPECT_EQ(batch.GetStringValue(0, "n"), "3");
    EXPECT_EQ(db->QuerySync("select count(*) as n from t").GetStringValue(0, "n"), "4");

    // An answer without rows still has its columns; a text without any has none.
    const auto empty = db->QuerySync("select id from t where 0");
    EXPECT_EQ(empty.RowCount(), 0);
    EXPECT_EQ(empty.Cache().FieldCount, 1);
    // Deleting gives no columns at all, which sets it apart from a select that matches no rows.
    EXPECT_EQ(db->QuerySync("delete from t where id = 4").Cache().FieldCount, 0);
}

TEST_F(SqliteServiceTest, UpdateCountsTheRowsTheBatchChanged) {
    auto db = OpenDb();
    db->UpdateSync("create table t(a)");
    // The second number is the row id. An update does not report one and gives -1, even when its
    // text is an insert.
    EXPECT_EQ(db->UpdateSync("insert into t values (1), (2), (3), (4)"), SqliteExecuteResult(4, -1));
    // Removing 1, 2 and 3 leaves only the row with 4, so the update in the next batch changes
    // exactly one row.
    EXPECT_EQ(db->UpdateSync("delete from t where a < 4"), SqliteExecuteResult(3, -1));
    // Statements that change nothing add nothing, even after one that did.
    EXPECT_EQ(db->UpdateSync("update t set a = 5; create table u(b); select * from t"),
              SqliteExecuteResult(1, -1));
    EXPECT_EQ(db->UpdateSync("delete from t where a = 99"), SqliteExecuteResult(0, -1));
}

TEST_F(SqliteServiceTest, InsertReportsOneRowAndTheRowIdOfItsInsert) {
    auto db = OpenDb();
    db->UpdateSync("create table t(id integer primary key, a)");
    EXPECT_EQ(db->InsertSync("insert into t(a) values ('x')"), SqliteExecuteResult(1, 1));
    // Two rows are added, yet the first number stays 1. The id is that of the last row, 3, since x
    // took 1 and y took 2.
    EXPECT_EQ(db->InsertSync("insert into t(a) values ('y'), ('z')"), SqliteExecuteResult(1, 3));
    // Inserting nothing still reports one row, and the connection's last id.
    EXPECT_EQ(db->InsertSync("insert into t(a) select a from t where 0"), SqliteExecuteResult(1, 3));
    // A text with an answer of its own gives that answer's first value.
    EXPECT_EQ(db->InsertSync("insert into t(a) values ('w'); select 42"), SqliteExecuteResult(1, 42));
    // A trailing line comment does not hide the row id.
    EXPECT_EQ(db->InsertSync("insert into t(a) values ('v') -- the last one"), SqliteExecuteResult(1, 5));
    // 2147483647 is the largest id that fits the 32-bit result.
    EXPECT_EQ(db->InsertSync("insert into t(id, a) values (2147483647, 'max')"),
              SqliteExecuteResult(1, 2147483647));
}

TEST_F(SqliteServiceTest, TaskFormsHaveFinishedWhenTheyReturn) {
    auto db = OpenDb();
    auto update = db->Update("create table t(id integer primary key, a); insert into t(a) values (1), (2)");
    // Checked without a worker wait or a frame in between: these forms do their work inside the
    // call, unlike InsertInTask.
    ASSERT_TRUE(update->IsCompletedSuccessfully());
    EXPECT_EQ(update->Result(), SqliteExecuteResult(2, -1));

    auto insert = db->Insert("insert into t(a) values (3)");
    ASSERT_TRUE(insert->IsCompletedSuccessfully());
    EXPECT_EQ(insert->Result(), SqliteExecuteResult(1, 3));

    auto query = db->Query("select a from t order by id");
    ASSERT_TRUE(query->IsCompletedSuccessfully());
    EXPECT_EQ(query->Result().RowCount(), 3);

    bool called = false;
    // A callback added to a finished task runs at once, within OnDone, so the flag can be checked
    // on the next line.
    query->OnDone([&](const auto& task) { called = task.IsCompleted(); });
    EXPECT_TRUE(called);
}

TEST_F(SqliteServiceTest, SqlErrorsThrowFromSyncFormsAndFaultTaskForms) {
    auto db = OpenDb();
    db->UpdateSync("create table t(a unique)");
    db->UpdateSync("insert into t values (1)");

    EXPECT_THROW(db->QuerySync("selec 1"), SqliteError);
    EXPECT_THROW(db->UpdateSync("insert into missing values (1)"), SqliteError);
    try {
        db->InsertSync("insert into t values (1)");
        // Reached only if the insert did not throw. Without it, the test would pass when the
        // constraint is not enforced.
        ADD_FAILURE() << "a unique constraint did not fail";
    } catch (const SqliteError& e) {
        // The extended result code is kept, which tells a unique violation from other constraint
        // failures.
        EXPECT_EQ(e.Code(), SQLITE_CONSTRAINT_UNIQUE);
    }

    auto query = db->Query("select nope from t");
    ASSERT_TRUE(query->IsFaulted());
    EXPECT_NE(ErrorOf<SqliteError>(query->Error()).find("nope"), std::string::npos);
    // Result throws the stored error again, even though Error has already been read.
    EXPECT_THROW((void)query->Result(), SqliteError);
    EXPECT_TRUE(db->Update("drop table missing")->IsFaulted());
    EXPECT_TRUE(db->Insert("insert into t values (1)")->IsFaulted());
    EXPECT_TRUE(log.OfKind(engine::LogKind::Error).empty()) << "the service logs nothing on SQL errors";
}

TEST_F(SqliteServiceTest, AnAnswerNamingAColumnTwiceFails) {
    auto db = OpenDb();
    db->UpdateSync("create table t(a, b); insert into t values (1, 2)");
    EXPECT_THROW(db->QuerySync("select 1 as a, 2 as a"), engine::ArgumentError);
    // Both columns are named plain a, because the table prefix is not part of the name in the
    // answer.
    EXPECT_THROW(db->QuerySync("select t.a, u.a from t, t as u"), engine::ArgumentError);
    auto task = db->Query("select a, b, a from t");
    ASSERT_TRUE(task->IsFaulted());
    // The message has to name the repeated column, so that the query can be mended with an alias.
    EXPECT_NE(ErrorOf<engine::ArgumentError>(task->Error()).find("\"a\""), std::string::npos);

    // Names are case-sensitive, and aliases tell repeated columns apart.
    EXPECT_EQ(db->QuerySync("select a, b as A from t").GetStringValue(0, "A"), "2");
    EXPECT_EQ(db->QuerySync("select t.a, u.a as a2 from t, t as u").GetStringValue(0, "a2"), "1");
}

TEST_F(SqliteServiceTest, ARowIdAbove32BitsFailsTheInsertAfterTheRowIsStored) {
    auto db = OpenDb();
    db->UpdateSync("create table t(id integer primary key, a)");
    // 2147483648 is one above the 32-bit range, and -2147483649 below is one under it. The check
    // comes after SQLite has stored the row, so the call throws although the data is there: the
    // count at the end is 2. A caller must not take this error to mean that nothing was written.
    EXPECT_THROW(db->InsertSync("insert into t values (2147483648, 'big')"), std::overflow_error);
    auto task = db->Insert("insert into t values (-2147483649, 'small')");
    ASSERT_TRUE(task->IsFaulted());
    EXPECT_NE(ErrorOf<std::overflow_error>(task->Error()).find("-2147483649"), std::string::npos);
    EXPECT_EQ(db->QuerySync("select count(*) as n from t").GetStringValue(0, "n"), "2");
}

TEST_F(SqliteServiceTest, EveryFormOfAClosedServiceFailsWithTheNotOpenedError) {
    // Never opened, so this covers a service without any connection. Opening it by accident would
    // create closed.db, which the last check rules out.
    SqliteService db("closed.db");
    const std::string message = "[SqliteService] [closed.db] is not opened";
    // Each form against the closed service; a task form's error is rethrown by Result.
    const std::vector<std::pair<std::string, std::function<void()>>> forms = {
        {"HasTable", [&] { db.HasTable("t"); }},
        {"QuerySync", [&] { db.QuerySync("select 1"); }},
        {"UpdateSync", [&] { db.UpdateSync("create table t(a)"); }},
        {"InsertSync", [&] { db.InsertSync("insert into t values (1)"); }},
        {"Query", [&] { (void)db.Query("select 1")->Result(); }},
        {"Update", [&] { (void)db.Update("create table t(a)")->Result(); }},
        {"Insert", [&] { (void)db.Insert("insert into t values (1)")->Result(); }},
        {"InsertInTask", [&] { (void)db.InsertInTask("insert into t values (1)")->Result(); }},
    };
    // InsertInTask is in the list without a frame being run: on a closed service its task has
    // already failed when the call returns.
    for (const auto& [name, run] : forms) {
        // Clearing the log for each form makes the count of 1 mean that this form logged the error
        // once, not once per layer it passed through.
        log.Clear();
        try {
            run();
            ADD_FAILURE() << name << " did not fail";
        } catch (const engine::InvalidOperationError& e) {
            EXPECT_EQ(std::string(e.what()), message) << name;
        }
        EXPECT_EQ(log.Count(engine::LogKind::Error, message), 1u) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "closed.db"));
}

TEST_F(SqliteServiceTest, PathsOutsideThePersistentDataFolderAreRefused) {
    // Covers paths that leave the folder and paths that name the folder itself. "a/../../x.db"
    // goes down one level and up two, while "a/.." ends at the folder and leaves no file name. A
    // backslash counts as a separator, so "..\\x.db" climbs out as well.
    const std::vector<std::string> refused = {
        "",
        "../x.db",
        "a/../../x.db",
        "..\\x.db",
        (dir.Path().parent_path() / "x.db").string(),
        "/etc/x.db",
        ".",
        "a/..",
        dir.Path().string(),
    };
    for (const auto& path : refused) {
        try {
            // The constructor does the refusing, so a bad path never gets as far as Open.
            SqliteService db(path);
            ADD_FAILURE() << "accepted \"" << path << "\"";
        } catch (const engine::ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find("[SqliteService] the database path"), std::string::npos)
                << path;
        }
    }
    // A refused path must leave no trace, not even a folder made for its parent.
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST_F(SqliteServiceTest, AcceptedPathsAreNormalisedPlainFileNames) {
    struct Case {
        std::string path;
        std::string file; // where it lands, inside the data folder
    };
    // In the first two rows, characters with a meaning in SQLite's URI names must stay part of the
    // file name; if "?mode=ro" were obeyed, creating the table would fail. In "a/./b/../c.db" the
    // dot steps cancel out and leave a/c.db. An absolute path is accepted when it ends up inside
    // the folder.
    const std::vector<Case> cases = {
        {"semi;colon?query#hash.db", "semi;colon?query#hash.db"},
        {"file:uri.db?mode=ro", "file:uri.db?mode=ro"},
        {"a/./b/../c.db", "a/c.db"},
        {"a\\d.db", "a/d.db"},
        {(dir.Path() / "abs" / ".." / "e.db").string(), "e.db"},
    };
    for (const auto& c : cases) {
        SqliteService db(c.path);
        db.Open();
        db.UpdateSync("create table t(a)");
        db.Close();
        EXPECT_TRUE(fs::is_regular_file(dir / c.file)) << c.path;
        // Normalising affects only where the file lands; the reported path stays the text that was
        // passed in.
        EXPECT_EQ(db.DBFilePath(), c.path);
    }
}

// The exit message of the application context closes every open service.
class SqliteExitTest : public nibtest::SqliteTest {
protected:
    // The event module is added before Initialize, so the environment starts with the bus in
    // place.
    SqliteExitTest() {
        bus = env.AddModule<MirelFramework::IMirelEvent>(std::make_shared<MirelFramework::DefaultEvent>());
        env.Initialize(engine::SceneObject::Create("root").get());
    }
    // Shuts the environment down before the base class resets the process state and restores the
    // data path.
    ~SqliteExitTest() override { env.Shutdown(); }

    // FireNow delivers within the call, so the tests can check the services right after Send,
    // without running a frame.
    void Send(MirelFramework::LifeCycleEventType type) {
        bus->FireNow(std::make_shared<MirelFramework::LifeCycleEvent>(type));
    }

    MirelFramework::MirelEnv env{"Mirel"};
    std::shared_ptr<MirelFramework::IMirelEvent> bus;
};

TEST_F(SqliteExitTest, TheExitMessageClosesEachOpenServiceOnce) {
    using MirelFramework::LifeCycleEventType;
    auto first = OpenDb("first.db");
    first->Open(); // a second Open adds no second subscription
    auto second = OpenDb("second.db");
    // Constructed but not opened, so the exit message has nothing to close and its name must not
    // appear in the log.
    SqliteService never("never.db");

    // The other life cycle messages must leave the services open; only the exit closes them.
    for (auto type : {LifeCycleEventType::ApplicationPause, LifeCycleEventType::ApplicationResume,
                      LifeCycleEventType::ApplicationLowMem}) {
        Send(type);
    }
    EXPECT_TRUE(first->IsOpen());
    EXPECT_TRUE(second->IsOpen());

    Send(LifeCycleEventType::ApplicationExit);
    EXPECT_FALSE(first->IsOpen());
    EXPECT_FALSE(second->IsOpen());
    EXPECT_EQ(log.Count(engine::LogKind::Info, "[CLOSED] DB first.db"), 1u);
    EXPECT_EQ(log.Count(engine::LogKind::Info, "[CLOSED] DB second.db"), 1u);
    EXPECT_FALSE(log.Contains("never.db"));
    EXPECT_TRUE(first->Query("select 1")->IsFaulted());

    // Closed services are no longer listening; a reopened one listens again.
    Send(LifeCycleEventType::ApplicationExit);
    // The total is still one line each for first and second, so the second exit message closed
    // nothing again.
    EXPECT_EQ(log.Count(engine::LogKind::Info, "[CLOSED] DB"), 2u);
    second->Open();
    Send(LifeCycleEventType::ApplicationExit);
    EXPECT_FALSE(second->IsOpen());
    // One line from each of the two times it was closed by an exit message.
    EXPECT_EQ(log.Count(engine::LogKind::Info, "[CLOSED] DB second.db"), 2u);
}

TEST_F(SqliteExitTest, AServiceGoneBeforeTheExitMessageIsNotCalled) {
    // Destroys the service while it is still open. Its subscription has to end with it, or the
    // message below would call into a destroyed object.
    OpenDb("gone.db").reset();
    Send(MirelFramework::LifeCycleEventType::ApplicationExit);
    // The search covers the whole log, so a late close would show up here by its file name.
    EXPECT_FALSE(log.Contains("gone.db"));
}

} // namespace
