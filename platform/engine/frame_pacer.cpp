#include "platform/engine/frame_pacer.h"

#include <utility>

#include "platform/engine/in_flight.h"
#include "platform/engine/time.h"

namespace engine {

FramePacer::FramePacer() : FramePacer([](double seconds) { InFlight::WaitUntilIdle(seconds); }) {}

FramePacer::FramePacer(IdleWait wait) : wait_(std::move(wait)) {}

void FramePacer::BeforeFrame(double dt) {
    if (InFlight::Count() == 0) {
        holding_ = false;
        return;
    }
    // Game time ran ahead freely until now; from here on it may not pass real time. The work began
    // during the last frame, so this frame is due one step after it was first seen.
    if (!holding_) {
        holding_ = true;
        heldSince_ = Clocks::RealSeconds();
        gameSinceHeld_ = 0.0;
    }
    gameSinceHeld_ += dt;
    while (InFlight::Count() > 0) {
        const double ahead = heldSince_ + gameSinceHeld_ - Clocks::RealSeconds();
        if (ahead <= 0.0) {
            return;
        }
        wait_(ahead);
    }
    holding_ = false;
}

} // namespace engine
