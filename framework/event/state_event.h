#pragma once
// What a state machine fires to its listeners on every state entry.

namespace MirelFramework {

// The state being entered.
template <class TState> class StateEvent {
public:
    explicit StateEvent(TState state) : state_(state) {}
    // The state value.
    const TState& State() const { return state_; }

private:
    TState state_;
};

} // namespace MirelFramework
