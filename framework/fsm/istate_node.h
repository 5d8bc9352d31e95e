#pragma once
// IStateNode: one state of a MirelFSM. A node reports through Update whether it keeps running,
// completed (the machine then enters Next) or ends the machine.

#include "framework/fsm/fsm_status.h"

namespace MirelFramework {

template <class TState, class TContext> class IStateNode {
public:
    virtual ~IStateNode() = default;
    // Once per machine start, with the machine's context.
    virtual void FSMStart(TContext context) = 0;
    // Once when the machine exits.
    virtual void FSMExit() = 0;
    // Before Exit when the machine is moved away by SetState.
    virtual void Interrupt() = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual StateStatus Update(float delta) = 0;
    // The state to enter after this one completes.
    virtual TState Next() const = 0;
};

} // namespace MirelFramework
