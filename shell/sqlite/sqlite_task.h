#pragma once
// SqliteTask<T>: the outcome of one task form of the SQLite service, which the script bridge
// presents as a promise. A task is pending, then ends once: completed with a value, faulted with
// an error, or cancelled. Main thread only: workers hand their outcome over with Player::Post.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/errors.h"

namespace NibGame {

template <class T> class SqliteTask {
public:
    using Ptr = std::shared_ptr<SqliteTask>;
    // The state a task is in; every state but Pending is final.
    enum class Status { Pending, Completed, Faulted, Canceled };

    // A pending task.
    static Ptr Pending() { return Ptr(new SqliteTask()); }
    // A task already completed with value.
    static Ptr FromResult(T value) {
        Ptr task = Pending();
        task->SetResult(std::move(value));
        return task;
    }
    // A task already faulted with error.
    static Ptr FromError(std::exception_ptr error) {
        Ptr task = Pending();
        task->SetError(std::move(error));
        return task;
    }
    // A task already cancelled.
    static Ptr FromCanceled() {
        Ptr task = Pending();
        task->SetCanceled();
        return task;
    }

    Status GetStatus() const { return status_; }
    // True once the task has ended in any way (completed, faulted or cancelled).
    bool IsCompleted() const { return status_ != Status::Pending; }
    // True when the task completed with a value.
    bool IsCompletedSuccessfully() const { return status_ == Status::Completed; }
    bool IsFaulted() const { return status_ == Status::Faulted; }
    bool IsCanceled() const { return status_ == Status::Canceled; }
    // The value of a completed task. Rethrows the error of a faulted task; throws
    // engine::InvalidOperationError while pending or when cancelled.
    const T& Result() const {
        if (status_ == Status::Faulted) {
            std::rethrow_exception(error_);
        }
        if (status_ != Status::Completed) {
            throw engine::InvalidOperationError(status_ == Status::Canceled ? "the task was cancelled"
                                                                            : "the task has not finished");
        }
        return *value_;
    }
    // The error of a faulted task; null otherwise.
    std::exception_ptr Error() const { return error_; }

    // Runs callback once the task has ended; at once when it already has.
    void OnDone(std::function<void(const SqliteTask&)> callback) {
        if (IsCompleted()) {
            callback(*this);
            return;
        }
        callbacks_.push_back(std::move(callback));
    }

    // Ends a pending task; later calls do nothing.
    void SetResult(T value) {
        if (status_ == Status::Pending) {
            value_.emplace(std::move(value));
            Finish(Status::Completed);
        }
    }
    void SetError(std::exception_ptr error) {
        if (status_ == Status::Pending) {
            error_ = std::move(error);
            Finish(Status::Faulted);
        }
    }
    void SetCanceled() {
        if (status_ == Status::Pending) {
            Finish(Status::Canceled);
        }
    }

private:
    SqliteTask() = default;

    void Finish(Status status) {
        status_ = status;
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        for (auto& callback : callbacks) {
            callback(*this);
        }
    }

    Status status_ = Status::Pending;
    std::optional<T> value_;
    std::exception_ptr error_;
    std::vector<std::function<void(const SqliteTask&)>> callbacks_;
};

} // namespace NibGame
