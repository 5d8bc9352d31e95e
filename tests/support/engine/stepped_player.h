#pragma once
// Test fixtures over the engine: a player reset before and after each test, a manual real-time
// clock, and a log capture.

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "platform/engine/time.h"

namespace nibtest {

// A real-time clock that moves only when told to.
class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    void Advance(double seconds) { now_ += seconds; }
    double Now() const { return now_; }

private:
    double now_ = 0.0;
};

// Resets the process state (the player, its objects and every registered owner) on construction
// and destruction.
class SteppedPlayer {
public:
    SteppedPlayer();
    ~SteppedPlayer();
    SteppedPlayer(const SteppedPlayer&) = delete;
    SteppedPlayer& operator=(const SteppedPlayer&) = delete;

    // Runs n frames of dt seconds each.
    void Step(double dt = 1.0 / 60.0, int n = 1);
};

// Base fixture for tests that run frames: a fresh player and a log capture.
class PlayerTest : public ::testing::Test {
protected:
    SteppedPlayer player;
    engine::CaptureSink log;
};

} // namespace nibtest
