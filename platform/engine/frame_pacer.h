#pragma once
// Pacing of a loop of fixed steps that otherwise runs as fast as the machine allows: while work is
// in flight (InFlight) it holds game time to real time, so a boot reaches the same frame with the
// same answers however fast the machine is. With nothing in flight it never waits.
//
//   engine::FramePacer pacer;
//   for (int i = 0; i < frames; ++i) {
//       pacer.BeforeFrame(dt);
//       player.Step(dt);
//   }
//
// Game time here is the sum of the steps the loop hands the player (before the time scale), the
// time a real-time loop would pass. Real time is Clocks::RealSeconds.

#include <functional>

namespace engine {

class FramePacer {
public:
    // Waits at most seconds of real time, returning early once nothing is in flight.
    using IdleWait = std::function<void(double seconds)>;

    // Waits with InFlight::WaitUntilIdle.
    FramePacer();
    // Waits with wait instead (tests move their own clock in it).
    explicit FramePacer(IdleWait wait);

    // Returns when a frame of dt seconds may run: at once with nothing in flight, else once the
    // work is done or real time has caught up with game time.
    void BeforeFrame(double dt);

private:
    IdleWait wait_;
    // While work is in flight: the real time it was first seen and the game time run since.
    bool holding_ = false;
    double heldSince_ = 0.0;
    double gameSinceHeld_ = 0.0;
};

} // namespace engine
