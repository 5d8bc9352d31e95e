// The SQLite service as scripts see it, through the real bridge.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "tests/shell/sqlite/sqlite_fixture.h"

namespace {

class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

// Opens game.db from script in the constructor, so out already holds false,true,true,game.db when
// a test body starts. Each expected text begins with these four entries.
class SqliteBindingsTest : public nibtest::SqliteTest {
protected:
    SqliteBindingsTest() {
        runtime = std::make_unique<script::Runtime>(std::make_shared<NoModules>());
        runtime->SetErrorHandler([this](const std::string& text) { errors.push_back(text); });
        runtime->Eval("globalThis.out = [];"
                      "globalThis.db = new NibGame.SqliteService('game.db');"
                      "out.push(db.IsOpen, db.Open(), db.IsOpen, db.DBFilePath);",
                      "open.js");
    }
    // Members are destroyed in reverse order, so errors would go before runtime. Resetting here
    // ends the runtime while the vector its error handler writes to still exists, and before the
    // base class resets the process state.
    ~SqliteBindingsTest() override { runtime.reset(); }
    // Lets queued inserts finish, then runs a frame: the engine's posts, then the script jobs.
    void Frame() {
        // The order carries one outcome through in a single frame: the worker finishes, Step
        // completes its task, and Tick runs the script code awaiting it.
        NibGame::SqliteWorkers::WaitIdle();
        player.Step();
        runtime->Tick();
    }
    std::string Out() { return runtime->Eval<std::string>("out.join(',')", "out.js"); }

    std::unique_ptr<script::Runtime> runtime;
    std::vector<std::string> errors;
};

TEST_F(SqliteBindingsTest, ScriptOpensInsertsAndQueriesSynchronously) {
    // The only hero has row id 1. Row 1 lies past the end, so its value compares equal to ''. The
    // final number, 12, is 3 + 9 from a result built in script.
    runtime->Eval(R"js(
        db.UpdateSync('create table hero(id integer primary key, name text)');
        out.push(db.HasTable('hero'), db.HasTable('villain'));
        const ins = db.InsertSync("insert into hero(name) values ('ana')");
        out.push(ins.AffectRows, ins.LastInsertRowId);
        out.push(db.UpdateSync("update hero set name = 'bo'").AffectRows);
        const q = db.QuerySync('select id, name from hero');
        out.push(q.RowCount, q.GetStringValue(0, 'name'), q.GetStringValue(1, 'name') === '');
        try { db.QuerySync('select nope from hero'); } catch (e) { out.push('sql error'); }
        const made = new NibGame.SqliteExecuteResult(3, 9);
        out.push(made.AffectRows + made.LastInsertRowId);
        db.Close();
        out.push(db.IsOpen);
    )js",
                  "sync.js");
    EXPECT_EQ(Out(), "false,true,true,game.db,true,false,1,1,1,1,bo,true,sql error,12,false");
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(SqliteBindingsTest, TaskFormsAreAwaitedAsPromises) {
    // Eval runs the function only up to its first await. Even though Update has finished by then,
    // the code after it waits for a tick.
    runtime->Eval(R"js(
        (async () => {
            await db.Update('create table t(id integer primary key, tag text)');
            out.push('insert ' + (await db.Insert("insert into t(tag) values ('a')")).LastInsertRowId);
            const later = await db.InsertInTask("insert into t(tag) values ('b')");
            out.push('task ' + later.LastInsertRowId);
            const q = await db.Query('select tag from t order by id');
            out.push(q.RowCount + ' ' + q.GetStringValue(1, 'tag'));
            try { await db.Query('select * from missing'); } catch (e) { out.push('rejected ' + (e instanceof Error)); }
            const cts = new NibGame.CancellationSource();
            cts.Cancel();
            try { await db.InsertInTask("insert into t(tag) values ('c')", cts); } catch (e) { out.push(e.message); }
        })();
    )js",
                  "tasks.js");
    EXPECT_EQ(Out(), "false,true,true,game.db") << "continuations wait for the tick";
    // Several awaits need several frames. The limit of ten turns a promise that never settles into
    // a failed comparison below instead of an endless loop.
    for (int i = 0; i < 10 && Out().find("cancelled") == std::string::npos; ++i) {
        Frame();
    }
    EXPECT_EQ(Out(), "false,true,true,game.db,insert 1,task 2,2 b,rejected true,the task was cancelled");
    // Counts through a second service on the same file. Two rows, a and b, show that the cancelled
    // insert stored nothing.
    EXPECT_EQ(OpenDb("game.db")->QuerySync("select count(*) as n from t").GetStringValue(0, "n"), "2");
    EXPECT_TRUE(errors.empty()) << errors[0];
}

} // namespace
