/*
 * Runs actions that take no time. A step ignores its dt and updates to 1, and for a call-back that
 * update goes through Execute to the stored function. Each run holds its own copy of the function.
 */
#include "presentation/action/zt_instant_actions.h"

namespace ZtKit::Actions {

std::shared_ptr<ZtFiniteTimeActionState> ZtActionInstant::StartFinite(engine::SceneObject* target) {
    return std::make_shared<ZtActionInstantState>(
        std::static_pointer_cast<ZtFiniteTimeAction>(shared_from_this()), target);
}

void ZtActionInstantState::Step(float dt) {
    (void)dt;
    Update(1.0f);
}

std::shared_ptr<ZtFiniteTimeActionState> ZtCallFunc::StartFinite(engine::SceneObject* target) {
    return std::make_shared<ZtCallFuncState>(std::static_pointer_cast<ZtCallFunc>(shared_from_this()),
                                             target);
}

// Copying the function lets Execute empty this run's copy while the action keeps its own for later
// runs.
ZtCallFuncState::ZtCallFuncState(const std::shared_ptr<ZtCallFunc>& action, engine::SceneObject* target)
    : ZtActionInstantState(action, target), CallFunction(action->CallFunction) {}

void ZtCallFuncState::Update(float time) {
    (void)time;
    Execute();
}

void ZtCallFuncState::Execute() {
    // Cleared before the call, so a call-back that re-enters its own run cannot fire twice.
    auto call = std::move(CallFunction);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    CallFunction = nullptr;
    if (call) {
        call();
    }
}

} // namespace ZtKit::Actions
