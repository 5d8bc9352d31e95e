#include "tests/support/stepped_player.h"

#include "platform/engine/application.h"

namespace nibtest {

ManualClock::ManualClock() {
    engine::Clocks::SetRealClock([this] { return now_; });
}

ManualClock::~ManualClock() { engine::Clocks::ResetToDefaults(); }

SteppedPlayer::SteppedPlayer() {
    engine::Application::ResetForTests();
    engine::Player::Get().Reset();
}

SteppedPlayer::~SteppedPlayer() {
    engine::Player::Get().Reset();
    engine::Application::ResetForTests();
}

void SteppedPlayer::Step(double dt, int n) {
    for (int i = 0; i < n; ++i) {
        engine::Player::Get().Step(dt);
    }
}

} // namespace nibtest
