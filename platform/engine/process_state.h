#pragma once
// The runtime keeps some state for the whole process: facts, caches, registries, instances,
// background workers. Each owner registers once how to put its state back as a fresh process has
// it, and ResetProcessState() runs all of them: the start and end of every test, so that one test
// never sees what another left behind.
//
// Owners register from the source file that holds the state (NIB_PROCESS_RESET at namespace
// scope), so a program that links the state also links its reset; state made on first use (a
// template's statics) registers where it is made, on first use. A state that was never made needs
// no reset.

namespace engine {

// When a reset runs. Stages run in this order; within a stage resets run in the order they were
// registered and must not depend on each other (a reset that needs another one done first belongs
// to a later stage).
enum class ResetStage {
    Workers, // background work is stopped or drained, so nothing of it arrives afterwards
    Objects, // the player's objects are destroyed while every other state still stands
    Hooks,   // listeners and routes into other owners' state are removed
    State,   // every other fact, cache, registry and instance goes back to its start value
};

// Adds a reset; safe from static initialisation and from any thread. Returns true (for the
// initialiser of a static).
bool RegisterProcessReset(ResetStage stage, void (*reset)());

// Runs every registered reset, stage by stage. Main thread only; resets registered while it runs
// are first run by the next call.
void ResetProcessState();

} // namespace engine

#define NIB_PROCESS_RESET_CONCAT2(a, b) a##b
#define NIB_PROCESS_RESET_CONCAT(a, b) NIB_PROCESS_RESET_CONCAT2(a, b)

// Registers reset (a function or a captureless lambda) in stage when the program starts.
#define NIB_PROCESS_RESET(stage, ...)                                                                        \
    namespace {                                                                                              \
    [[maybe_unused]] const bool NIB_PROCESS_RESET_CONCAT(nibProcessReset, __LINE__) =                        \
        ::engine::RegisterProcessReset(stage, __VA_ARGS__);                                                  \
    }
