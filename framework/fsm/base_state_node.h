#pragma once
// BaseStateNode: a state node with empty hooks; a subclass finishes with Goto(next) or ExitFSM()
// from its hooks, and the machine reads the result after the hook ran.

#include <utility>

#include "framework/fsm/istate_node.h"

namespace MirelFramework {

template <class TState, class TContext> class BaseStateNode : public IStateNode<TState, TContext> {
public:
    // Stores context, then OnFSMStart.
    void FSMStart(TContext context) override {
        context_ = std::move(context);
        OnFSMStart();
    }
    void FSMExit() override { OnFSMExit(); }
    void Interrupt() override { OnInterrupt(); }
    // Status Running, then OnEnter. Next is kept from the last visit.
    void Enter() override {
        status_ = StateStatus::Running;
        OnEnter();
    }
    void Exit() override { OnExit(); }
    // OnUpdate, then the status it left.
    StateStatus Update(float delta) override {
        OnUpdate(delta);
        return status_;
    }
    TState Next() const override { return next_; }

    // The context handed over by the machine's Start.
    const TContext& Context() const { return context_; }

protected:
    virtual void OnFSMStart() {}
    virtual void OnFSMExit() {}
    virtual void OnUpdate(float delta) { (void)delta; }
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnInterrupt() {}

    // Completes this state; the machine enters next.
    void Goto(TState next) {
        next_ = std::move(next);
        status_ = StateStatus::Completed;
    }
    // Ends the machine at its next update.
    void ExitFSM() { status_ = StateStatus::ExitFsm; }

    TState next_{};

private:
    StateStatus status_ = StateStatus::Running;
    TContext context_{};
};

} // namespace MirelFramework
