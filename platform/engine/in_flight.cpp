#include "platform/engine/in_flight.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

// The count changes under the lock so a waiter cannot miss the last End; it is read without it.
struct Counter {
    std::mutex mutex;
    std::condition_variable idle;
    std::atomic<int> count{0};
};

// Never destroyed: operations held by other static objects may end during exit.
Counter& State() {
    static Counter* const counter = new Counter;
    return *counter;
}

} // namespace

int InFlight::Count() {
    return State().count.load(std::memory_order_acquire);
}

void InFlight::WaitUntilIdle(double seconds) {
    Counter& state = State();
    std::unique_lock lock(state.mutex);
    state.idle.wait_for(lock, std::chrono::duration<double>(seconds),
                        [&state] { return state.count.load(std::memory_order_acquire) == 0; });
}

void InFlightToken::Begin() {
    if (counted_.exchange(true, std::memory_order_acq_rel)) {
        return;
    }
    Counter& state = State();
    const std::lock_guard lock(state.mutex);
    state.count.fetch_add(1, std::memory_order_acq_rel);
}

void InFlightToken::End() {
    if (!counted_.exchange(false, std::memory_order_acq_rel)) {
        return;
    }
    Counter& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        state.idle.notify_all();
    }
}

} // namespace engine
