#pragma once
// BaseProcedure: a procedure whose Enter, Exit and Update forward to hooks; a subclass gives the
// hooks and Next.

#include "framework/fsm/iprocedure.h"

namespace MirelFramework {

template <class T> class BaseProcedure : public IProcedure<T> {
public:
    void Enter() override { OnEnter(); }
    void Exit() override { OnExit(); }
    ProcedureStatus Update(float delta) override { return OnUpdate(delta); }

protected:
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual ProcedureStatus OnUpdate(float delta) = 0;
};

} // namespace MirelFramework
