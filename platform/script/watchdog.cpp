#include "platform/script/watchdog.h"

#include <js/Interrupt.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/script/call_watch.h"

namespace script {
namespace detail {

CallWatch& CallWatch::OfThisThread() {
    // Never destroyed: a runtime or a watchdog may outlive the thread's own objects at exit.
    static std::mutex mutex;
    static auto* watches = new std::map<std::thread::id, std::unique_ptr<CallWatch>>();
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<CallWatch>& watch = (*watches)[std::this_thread::get_id()];
    if (!watch) {
        watch = std::make_unique<CallWatch>();
    }
    return *watch;
}

void CallWatch::Attach(JSContext* cx) {
    std::lock_guard<std::mutex> lock(mutex_);
    cx_ = cx;
}

void CallWatch::RequestEnd(std::uint64_t serial, EndReason reason) {
    endReason.store(reason, std::memory_order_relaxed);
    endSerial.store(serial, std::memory_order_release);
    Interrupt();
}

void CallWatch::Interrupt() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (cx_ != nullptr) {
        JS_RequestInterruptCallback(cx_);
    }
}

} // namespace detail

namespace {
// Lock-free, so that a signal handler may set it.
std::atomic<bool> gStopAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free);
} // namespace

Watchdog::Watchdog(std::chrono::milliseconds limit)
    : watch_(detail::CallWatch::OfThisThread()), limit_(limit) {
    watch_.limitMilliseconds.store(limit.count());
    watch_.overran.store(false);
    gStopAsked.store(false);
    thread_ = std::thread([this] { Run(); });
}

Watchdog::~Watchdog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Watchdog::RequestStop() {
    gStopAsked.store(true);
}

bool Watchdog::Overran() const {
    return watch_.overran.load();
}

void Watchdog::Run() {
    using Clock = std::chrono::steady_clock;
    // Looks often enough to end a call within a tenth of the limit, and a stop within 50 ms.
    const auto interval = std::clamp<std::chrono::milliseconds>(limit_ / 10, std::chrono::milliseconds(5),
                                                                std::chrono::milliseconds(50));
    std::uint64_t seen = 0;
    Clock::time_point seenAt;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, interval, [this] { return quit_; })) {
        const std::uint64_t running = watch_.running.load(std::memory_order_acquire);
        if (gStopAsked.exchange(false) && running != 0) {
            watch_.RequestEnd(running, detail::EndReason::Stop);
            continue;
        }
        if (running == 0) {
            continue;
        }
        if (running == watch_.endSerial.load(std::memory_order_acquire)) {
            // A native caller in between may have taken the termination and let the script go on.
            watch_.Interrupt();
            continue;
        }
        const auto now = Clock::now();
        if (running != seen) {
            seen = running;
            seenAt = now;
        } else if (now - seenAt >= limit_) {
            watch_.RequestEnd(running, detail::EndReason::Overrun);
        }
    }
}

} // namespace script
