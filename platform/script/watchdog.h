#pragma once
// The watchdog: a thread of its own that watches the script calls of the thread that made it (the
// main thread). An outermost script call running longer than the limit is ended with an
// uncatchable termination, its script stack logged first; so is the call running when a stop is
// asked for (SIGINT or SIGTERM). The native caller then goes on; whether the run goes on is the
// owner's decision (Overran).

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace script {
namespace detail {
class CallWatch;
}

class Watchdog {
public:
    explicit Watchdog(std::chrono::milliseconds limit);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Ends the script call running when the watchdog next looks (within 50 ms), if any; later
    // calls run normally. Async-signal-safe: it only sets a flag.
    static void RequestStop();

    // Whether a call was ended for running past the limit.
    bool Overran() const;

private:
    void Run();

    detail::CallWatch& watch_;
    const std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::thread thread_;
};

} // namespace script
