#pragma once
// Background work whose answer the game is waiting on. Web requests, WebSocket connects and the
// asset manager's asynchronous operations count themselves here while they run, so a frame loop
// that runs ahead of real time (see FramePacer) can hold game time back until the answer is in.
// Thread-safe: work started on the main thread may end on a worker.

#include <atomic>

namespace engine {

// The process-wide count of operations in flight.
class InFlight {
public:
    // How many operations are in flight now.
    static int Count();
    // Blocks until nothing is in flight or seconds of real time have passed, whichever comes first.
    static void WaitUntilIdle(double seconds);
};

// One operation's place in the count: counted from Begin until End or destruction. Begin and End
// may run on different threads; a second Begin or End in a row does nothing.
class InFlightToken {
public:
    InFlightToken() = default;
    ~InFlightToken() { End(); }
    InFlightToken(const InFlightToken&) = delete;
    InFlightToken& operator=(const InFlightToken&) = delete;

    void Begin();
    void End();
    bool Counted() const { return counted_.load(std::memory_order_acquire); }

private:
    std::atomic<bool> counted_{false};
};

} // namespace engine
