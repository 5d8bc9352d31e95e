/*
 * Ties the engine's global clock and process state to the lifetime of test objects.
 */
#include "tests/support/engine/stepped_player.h"

#include "platform/engine/process_state.h"

namespace nibtest {

ManualClock::ManualClock() {
    engine::Clocks::SetRealClock([this] { return now_; });
}

// The installed clock reads now_ through this, so it must be replaced before the object is gone.
ManualClock::~ManualClock() {
    engine::Clocks::ResetToDefaults();
}

SteppedPlayer::SteppedPlayer() {
    engine::ResetProcessState();
}

SteppedPlayer::~SteppedPlayer() {
    engine::ResetProcessState();
}

void SteppedPlayer::Step(double dt, int n) {
    for (int i = 0; i < n; ++i) {
        engine::Player::Get().Step(dt);
    }
}

} // namespace nibtest
