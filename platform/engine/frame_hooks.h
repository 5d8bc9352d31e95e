#pragma once
// Per-frame work of platform modules that the engine itself does not depend on (the playable
// graphs), run by Player::Step after the routines and before the late callbacks. A module adds
// its hook once, from the initialiser of a static in the source that holds the work, so a program
// that links the work also links its hook.

namespace engine {

// Called with the frame's scaled time step (Time's delta).
using FrameHook = void (*)(float deltaTime);

// Adds hook to every frame; hooks run in the order they were added. Start-up only (static
// initialisation, single-threaded). Returns true (for the initialiser of a static).
bool AddBeforeLateUpdateHook(FrameHook hook);

// Runs the hooks (the player's frame).
void RunBeforeLateUpdateHooks(float deltaTime);

} // namespace engine
