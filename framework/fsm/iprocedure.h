#pragma once
// IProcedure: one step of a ProcedureFSM; a step without a next one completes the machine.

#include <optional>

#include "framework/fsm/fsm_status.h"

namespace MirelFramework {

template <class T> class IProcedure {
public:
    virtual ~IProcedure() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual ProcedureStatus Update(float delta) = 0;
    // The step entered after this one completes; none (or an unregistered one) completes the machine.
    virtual std::optional<T> Next() const = 0;
};

} // namespace MirelFramework
