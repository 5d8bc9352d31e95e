/*
 * Gives tests a real clock they control and a player they step by hand. SteppedPlayer resets the
 * global engine state both when it is created and when it is destroyed, so a test does not inherit
 * what an earlier one left there.
 */
#include "tests/support/stepped_player.h"

#include "framework/pool/mirel_ref.h"
#include "framework/singleton/singleton_resets.h"
#include "platform/engine/application.h"
#include "platform/engine/clipboard.h"
#include "platform/engine/display.h"
#include "platform/engine/frame_timing.h"
#include "platform/ui/imgui.h"

namespace nibtest {

ManualClock::ManualClock() {
    // The installed function reads now_ through this object, so the destructor must restore the
    // default clocks.
    engine::Clocks::SetRealClock([this] { return now_; });
}

ManualClock::~ManualClock() { engine::Clocks::ResetToDefaults(); }

namespace {

void ResetProcessState() {
    engine::Player::Get().Reset();
    engine::Application::ResetForTests();
    engine::ui::GUI::ResetForTests();
    engine::FrameTimingManager::ResetForTests();
    engine::Display::ResetForTests();
    engine::Clipboard::ResetForTests();
    // After the objects are gone: a destroyed auto singleton would otherwise stay null.
    MirelFramework::SingletonResets::ResetAllForTests();
    MirelFramework::MirelRef::ResetForTests();
}

} // namespace

SteppedPlayer::SteppedPlayer() { ResetProcessState(); }

SteppedPlayer::~SteppedPlayer() { ResetProcessState(); }

// Step(0.5, 3) runs three frames of 0.5 each; n of zero or less runs none.
void SteppedPlayer::Step(double dt, int n) {
    for (int i = 0; i < n; ++i) {
        engine::Player::Get().Step(dt);
    }
}

} // namespace nibtest
