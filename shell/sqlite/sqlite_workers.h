#pragma once
// The worker threads that run the SQLite service's task-run inserts. A small fixed pool, started
// on first use; jobs run in the order they were queued, several at a time. Process-wide.

#include <functional>

namespace NibGame {

class SqliteWorkers {
public:
    SqliteWorkers() = delete;

    // Queues job to run on a worker thread. Thread-safe.
    static void Run(std::function<void()> job);
    // Blocks until no job is queued or running (a paused pool with queued jobs never gets there).
    static void WaitIdle();
    // Holds queued jobs back while paused; jobs already running go on. For tests that need a job
    // to start at a chosen moment.
    static void SetPaused(bool paused);
};

} // namespace NibGame
