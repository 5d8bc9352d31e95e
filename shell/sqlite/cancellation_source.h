#pragma once
// A cancellation flag shared between the caller that may cancel an operation and the worker that
// checks it. Copies share one flag.

#include <atomic>
#include <memory>

namespace NibGame {

// A source of cancellation: Cancel on any thread; workers poll IsCancellationRequested.
class CancellationSource {
public:
    CancellationSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    // Requests cancellation; later checks see it.
    void Cancel() { flag_->store(true, std::memory_order_release); }
    // True once Cancel was called on this source or a copy of it.
    bool IsCancellationRequested() const { return flag_->load(std::memory_order_acquire); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

} // namespace NibGame
