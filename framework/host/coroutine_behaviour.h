#pragma once
// An empty component that hosts resumable per-frame routines for code without a component of its own.

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace MirelFramework {

class CoroutineBehaviour : public engine::CloneableComponent<CoroutineBehaviour> {
public:
    // Starts routine on this component (its first step runs inside the call); an empty handle
    // when the object is inactive.
    engine::RoutineHandle StartOne(engine::Routine routine) { return StartRoutine(std::move(routine)); }
    // Stops a routine started here; an ended or unknown handle does nothing.
    void StopOne(engine::RoutineHandle handle) { StopRoutine(handle); }
};

} // namespace MirelFramework
