/*
 * Runs queued jobs on a fixed set of threads that share one mutex-guarded deque. Run appends a job
 * and wakes a worker; the worker pops from the front and executes with the mutex released,
 * counting itself in running_ so that WaitIdle can tell an empty queue from finished work. The
 * threads start with the first job and are joined when the static pool is destroyed at exit.
 */
#include "shell/sqlite/sqlite_workers.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/process_state.h"

namespace NibGame {

namespace {

constexpr int kWorkerCount = 4;

class Pool {
public:
    ~Pool() {
        {
            std::scoped_lock lock(mutex_);
            stopping_ = true;
            queue_.clear(); // jobs that never started are dropped at exit
        }
        wake_.notify_all();
        for (auto& thread : threads_) {
            thread.join();
        }
    }

    void Run(std::function<void()> job) {
        {
            std::scoped_lock lock(mutex_);
            if (threads_.empty()) {
                for (int i = 0; i < kWorkerCount; ++i) {
                    threads_.emplace_back([this] { Work(); });
                }
            }
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        // running_ is tested too, because a popped job has left the queue but may still be
        // working. A job that called this would wait for itself.
        idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
    }

    void SetPaused(bool paused) {
        {
            std::scoped_lock lock(mutex_);
            paused_ = paused;
        }
        wake_.notify_all();
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        while (true) {
            // Stopping wins over pausing, so a paused pool can still be joined.
            wake_.wait(lock, [this] { return stopping_ || (!paused_ && !queue_.empty()); });
            if (stopping_) {
                return;
            }
            std::function<void()> job = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
            // Released so that other workers can take jobs and the job itself may call Run. An
            // exception must not escape the job: it would leave the thread function and terminate
            // the process.
            lock.unlock();
            job();
            job = nullptr; // what the job holds goes before the pool counts it finished
            lock.lock();
            --running_;
            if (queue_.empty() && running_ == 0) {
                idle_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    int running_ = 0;
    bool paused_ = false;
    bool stopping_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

} // namespace

void SqliteWorkers::Run(std::function<void()> job) {
    ThePool().Run(std::move(job));
}

void SqliteWorkers::WaitIdle() {
    ThePool().WaitIdle();
}

void SqliteWorkers::SetPaused(bool paused) {
    ThePool().SetPaused(paused);
}

NIB_PROCESS_RESET(engine::ResetStage::Workers, [] {
    // Unpausing comes first, since WaitIdle would block on a paused pool that still has queued
    // jobs.
    SqliteWorkers::SetPaused(false);
    SqliteWorkers::WaitIdle();
})

} // namespace NibGame
