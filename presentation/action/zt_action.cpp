/*
 * Turns recipes into run states and advances finite runs. StartAction goes through the virtual
 * StartFinite, so a subclass that overrides only StartFinite still gives the scheduler its own
 * state type.
 */
#include "presentation/action/zt_action.h"

#include <algorithm>

namespace ZtKit::Actions {

std::shared_ptr<ZtActionState> ZtAction::StartAction(engine::SceneObject* target) {
    (void)target;
    return nullptr;
}

std::shared_ptr<ZtActionState> ZtFiniteTimeAction::StartAction(engine::SceneObject* target) {
    return StartFinite(target);
}

std::shared_ptr<ZtFiniteTimeActionState> ZtFiniteTimeAction::StartFinite(engine::SceneObject* target) {
    // The state shares ownership of its action; shared_from_this throws if no shared_ptr owns the
    // action.
    return std::make_shared<ZtFiniteTimeActionState>(
        std::static_pointer_cast<ZtFiniteTimeAction>(shared_from_this()), target);
}

ZtFiniteTimeActionState::ZtFiniteTimeActionState(std::shared_ptr<ZtFiniteTimeAction> action,
                                                 engine::SceneObject* target)
    : ZtActionState(action, target), duration_(action->Duration()) {}

void ZtFiniteTimeActionState::Step(float dt) {
    if (firstTick) {
        firstTick = false;
        elapsed_ = 0.0f;
    } else {
        elapsed_ += dt;
    }
    // With duration 0.5 and dt 0.2, successive calls pass 0, 0.4, 0.8 and then 1, clamped from
    // 1.2. The kMinDuration floor prevents division by zero after SetDuration(0) on the state.
    Update(std::max(0.0f, std::min(1.0f, elapsed_ / std::max(duration_, kMinDuration))));
}

} // namespace ZtKit::Actions
