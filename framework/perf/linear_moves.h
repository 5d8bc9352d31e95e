#pragma once
// A routine that moves one float value through a chain of targets, linearly over game time; the
// debug overlay's fades and slides use it.

#include <functional>
#include <vector>

#include "platform/engine/routine.h"

namespace MirelFramework {

// One leg of a move: reach `to` after `seconds` of game time.
struct LinearMove {
    float to = 0.0f;
    float seconds = 0.0f;
};

// Runs the legs in order; each starts from the value read when it begins and ends on its target
// exactly. Time left over in a frame that ends a leg goes to the next leg.
engine::Routine RunLinearMoves(std::function<float()> get, std::function<void(float)> set,
                               std::vector<LinearMove> legs);

} // namespace MirelFramework
