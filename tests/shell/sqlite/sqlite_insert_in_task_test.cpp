/*
 * Checks the insert that runs on a worker thread while its task is completed on the main thread.
 * The tests fix the order of events by hand: SetPaused holds queued work back, WaitIdle lets it
 * finish, and player.Step delivers the outcome. Where a cancel or a close falls between these
 * steps decides how the task ends and whether the row exists. The last test gives up that control
 * and lets worker and main-thread inserts overlap.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/errors.h"
#include "shell/sqlite/sqlite_error.h"
#include "tests/shell/sqlite/sqlite_fixture.h"

namespace {

using NibGame::CancellationSource;
using NibGame::SqliteExecuteResult;
using NibGame::SqliteService;
using NibGame::SqliteWorkers;

class InsertInTaskTest : public nibtest::SqliteTest {
protected:
    // The base class is built first, so OpenDb already resolves into the temporary folder. With an
    // integer primary key on an empty table, the first insert gets id 1, which the tests rely on.
    InsertInTaskTest() : db(OpenDb()) { db->UpdateSync("create table t(id integer primary key, tag text)"); }

    // Lets every queued worker finish, then runs the frame that delivers their outcomes.
    void Settle() {
        // Stepping first could miss the outcome, because the worker might post it only after the
        // frame has run.
        SqliteWorkers::WaitIdle();
        player.Step();
    }
    std::string Count() { return db->QuerySync("select count(*) as n from t").GetStringValue(0, "n"); }

    std::unique_ptr<SqliteService> db;
};

TEST_F(InsertInTaskTest, TheResultArrivesOnTheMainThreadInALaterFrame) {
    auto task = db->InsertInTask("insert into t(tag) values ('a')");
    bool delivered = false;
    task->OnDone([&](const auto&) { delivered = engine::Log::IsMainThread(); });
    // The insert has run once this returns, so an unfinished task below can only mean that
    // completion waits for the frame.
    SqliteWorkers::WaitIdle();
    EXPECT_FALSE(task->IsCompleted()) << "a worker never completes the task itself";

    player.Step();
    ASSERT_TRUE(task->IsCompletedSuccessfully());
    EXPECT_EQ(task->Result(), SqliteExecuteResult(1, 1));
    EXPECT_TRUE(delivered);
}

TEST_F(InsertInTaskTest, ASourceCancelledBeforeTheCallEndsTheTaskAtOnce) {
    CancellationSource cts;
    cts.Cancel();
    auto task = db->InsertInTask("insert into t(tag) values ('a')", cts);
    // Checked before any frame runs: the task is cancelled by the call itself. Settle and the
    // count then show that no insert was left in the queue.
    EXPECT_TRUE(task->IsCanceled());
    EXPECT_THROW((void)task->Result(), engine::InvalidOperationError);
    Settle();
    EXPECT_EQ(Count(), "0");
}

TEST_F(InsertInTaskTest, CancellingBeforeTheWorkerStartsRunsNothing) {
    // The pause makes the race predictable, since the insert is queued but cannot start before
    // Cancel. It has to end before Settle, which waits for the queued work.
    SqliteWorkers::SetPaused(true);
    CancellationSource cts;
    auto task = db->InsertInTask("insert into t(tag) values ('a')", cts);
    cts.Cancel();
    SqliteWorkers::SetPaused(false);
    Settle();
    EXPECT_TRUE(task->IsCanceled());
    EXPECT_EQ(Count(), "0");
}

TEST_F(InsertInTaskTest, CancellingAfterTheInsertRanKeepsTheRowAndTheId) {
    CancellationSource cts;
    auto task = db->InsertInTask("insert into t(tag) values ('a')", cts);
    // Places the cancel between the insert and its delivery. The row is already stored, so
    // reporting a cancellation would lose its id, and the task succeeds instead.
    SqliteWorkers::WaitIdle();
    cts.Cancel();
    player.Step();
    ASSERT_TRUE(task->IsCompletedSuccessfully());
    // The result is an optional, so it is checked before it is dereferenced.
    ASSERT_TRUE(task->Result().has_value());
    EXPECT_EQ(*task->Result(), SqliteExecuteResult(1, 1));
    EXPECT_EQ(Count(), "1");
}

TEST_F(InsertInTaskTest, ClosingWhileTheTaskIsPendingFailsItCleanly) {
    SqliteWorkers::SetPaused(true);
    auto task = db->InsertInTask("insert into t(tag) values ('a')");
    // Close does not wait for the held worker. When the worker runs, it finds the service closed,
    // and the task fails with the same error as a direct call on a closed service.
    db->Close();
    SqliteWorkers::SetPaused(false);
    Settle();
    ASSERT_TRUE(task->IsFaulted());
    EXPECT_THROW((void)task->Result(), engine::InvalidOperationError);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[SqliteService] [test.db] is not opened"));

    // Only an open service can be queried. The count of 0 shows that the pending insert was not
    // carried out after all.
    db->Open();
    EXPECT_EQ(Count(), "0");
}

TEST_F(InsertInTaskTest, SqlErrorsFaultTheTask) {
    auto task = db->InsertInTask("insert into missing values (1)");
    Settle();
    ASSERT_TRUE(task->IsFaulted());
    EXPECT_THROW((void)task->Result(), NibGame::SqliteError);
}

TEST_F(InsertInTaskTest, EachInsertGetsTheRowIdOfItsOwnRowUnderConcurrency) {
    // Each worker's text goes on after its insert, which widens the gap a main-thread insert
    // could fall into if the id were not read together with the batch.
    db->UpdateSync("pragma synchronous = off"); // hundreds of commits; the disk is not under test
    // Gives each worker 2000 rows to update after its insert, so its batch is still running while
    // the main thread inserts.
    db->UpdateSync("create table scratch(v); with recursive c(x) as (select 1 union all select x + 1 from c "
                   "where x < 2000) insert into scratch select x from c");
    constexpr int kEach = 100;
    std::vector<std::pair<std::string, NibGame::SqliteTask<SqliteService::InsertTaskResult>::Ptr>> tasks;
    for (int i = 0; i < kEach; ++i) {
        const std::string tag = "w" + std::to_string(i);
        tasks.emplace_back(
            tag, db->InsertInTask("insert into t(tag) values ('" + tag + "'); update scratch set v = v + 1"));
    }
    std::vector<std::pair<std::string, SqliteService::InsertTaskResult>> done;
    // Runs while the workers are busy, and Settle comes only afterwards, so that the two kinds of
    // insert compete for the connection. 300 rows from here and 100 from the workers make the 400
    // expected below.
    for (int i = 0; i < 3 * kEach; ++i) {
        const std::string tag = "m" + std::to_string(i);
        done.emplace_back(tag, db->InsertSync("insert into t(tag) values ('" + tag + "')"));
    }
    Settle();
    for (const auto& [tag, task] : tasks) {
        ASSERT_TRUE(task->IsCompletedSuccessfully()) << tag;
        done.emplace_back(tag, task->Result());
    }

    const auto rows = db->QuerySync("select id, tag from t");
    ASSERT_EQ(rows.RowCount(), 4 * kEach);
    // Maps each stored id to its tag. If an insert had reported another insert's id, the lookup
    // below would give the wrong tag, such as "m7" for "w3".
    std::map<std::string, std::string> tagOfId;
    for (int r = 0; r < rows.RowCount(); ++r) {
        tagOfId[rows.GetStringValue(r, "id")] = rows.GetStringValue(r, "tag");
    }
    for (const auto& [tag, result] : done) {
        ASSERT_TRUE(result.has_value()) << tag;
        EXPECT_EQ(result->AffectRows, 1);
        EXPECT_EQ(tagOfId[std::to_string(result->LastInsertRowId)], tag);
    }
}

} // namespace
