#pragma once
// What another thread sees of one thread's script calls, and how it asks the runtime live on that
// thread to end one. Runtimes are per thread, so the watch is too (it lives as long as the
// process). Internal to the bridge.

#include <atomic>
#include <cstdint>
#include <mutex>

struct JSContext;

namespace script::detail {

// Why a running call is asked to end.
enum class EndReason : int { None, Stop, Overrun };

class CallWatch {
public:
    // The calling thread's watch.
    static CallWatch& OfThisThread();

    // Owner thread: the outermost script call begins or ends.
    void Begin() { running.store(++serials_, std::memory_order_release); }
    void End() { running.store(0, std::memory_order_release); }

    // Owner thread: the live runtime's context, or nullptr when it goes.
    void Attach(JSContext* cx);

    // Any thread: asks the live runtime to end call `serial` at its next interrupt check. The
    // runtime ends it only while it still runs; a later call is never hit.
    void RequestEnd(std::uint64_t serial, EndReason reason);
    // Any thread: asks for the interrupt again (a call may survive one, see Core::OnInterrupt).
    void Interrupt();

    // Serial of the outermost call running now; 0 when none.
    std::atomic<std::uint64_t> running{0};
    // The call asked to end and why.
    std::atomic<std::uint64_t> endSerial{0};
    std::atomic<EndReason> endReason{EndReason::None};
    // The watchdog's limit, for the report.
    std::atomic<std::int64_t> limitMilliseconds{0};
    // Set by the owner thread when it ended a call for running past the limit.
    std::atomic<bool> overran{false};

private:
    std::uint64_t serials_ = 0; // owner thread only
    std::mutex mutex_;          // guards cx_ against the runtime going away
    JSContext* cx_ = nullptr;
};

} // namespace script::detail
