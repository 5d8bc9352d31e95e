#pragma once
// Instant actions: done at their first step. ZtCallFunc calls back once.

#include <functional>

#include "presentation/action/zt_action.h"

namespace ZtKit::Actions {

// An action of no length.
class ZtActionInstant : public ZtFiniteTimeAction {
public:
    ZtActionInstant() : ZtFiniteTimeAction(0.0f) {}
    std::shared_ptr<ZtFiniteTimeActionState> StartFinite(engine::SceneObject* target) override;
};

// A run of an instant action: done from the start; a step updates to 1.
class ZtActionInstantState : public ZtFiniteTimeActionState {
public:
    using ZtFiniteTimeActionState::ZtFiniteTimeActionState;
    bool IsDone() const override { return true; }
    void Step(float dt) override;
    void Update(float time) override { (void)time; }
};

// Calls a function when run.
class ZtCallFunc : public ZtActionInstant {
public:
    explicit ZtCallFunc(std::function<void()> callFunction) : CallFunction(std::move(callFunction)) {}
    std::shared_ptr<ZtFiniteTimeActionState> StartFinite(engine::SceneObject* target) override;

    // The function each run calls, at most once per run.
    const std::function<void()> CallFunction;
};

// A run of a call-back: its update calls the function once.
class ZtCallFuncState : public ZtActionInstantState {
public:
    ZtCallFuncState(const std::shared_ptr<ZtCallFunc>& action, engine::SceneObject* target);
    void Update(float time) override;
    // Calls the function when it is still set, then clears it.
    virtual void Execute();

protected:
    std::function<void()> CallFunction;
};

} // namespace ZtKit::Actions
