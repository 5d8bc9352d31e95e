/*
 * Implements the timed actions that change a target's opacity, position, rotation, scale or
 * anchored position. StartFinite creates a state whose constructor reads the starting value from
 * the target, and each Update computes the value for a normalised time from that start. Because
 * the start is captured at construction, a state should be created only when its action is due to
 * begin, as a sequence does. A target missing at construction leaves the start values at their
 * defaults.
 */
#include "presentation/action/zt_interval_actions.h"

#include <string>

#include "platform/engine/log.h"
#include "presentation/action/zt_action_extension.h"

namespace ZtKit::Actions {
namespace {

// State is named by the caller and Action is deduced from the this pointer. The action must
// already be owned by a shared_ptr, because the state is built from a shared pointer to it.
template <class State, class Action>
std::shared_ptr<ZtFiniteTimeActionState> Start(Action* action, engine::SceneObject* target) {
    return std::make_shared<State>(std::static_pointer_cast<Action>(action->shared_from_this()), target);
}

} // namespace

// The run adds no behaviour to the base state; only its length matters, for instance when a spawn
// pads its shorter part.
std::shared_ptr<ZtFiniteTimeActionState> ZtDelayTime::StartFinite(engine::SceneObject* target) {
    return Start<ZtDelayTimeState>(this, target);
}

std::shared_ptr<ZtFiniteTimeActionState> ZtExtraAction::StartFinite(engine::SceneObject* target) {
    return Start<ZtExtraActionState>(this, target);
}

std::shared_ptr<ZtFiniteTimeActionState> ZtFadeTo::StartFinite(engine::SceneObject* target) {
    return Start<ZtFadeToState>(this, target);
}

ZtFadeToState::ZtFadeToState(const std::shared_ptr<ZtFadeTo>& action, engine::SceneObject* target)
    : ZtFiniteTimeActionState(action, target), ToOpacity(action->ToOpacity) {
    if (engine::SceneObject* t = Target()) {
        FromOpacity = ZtActionExtension::GetOpacity(t);
    }
}

// Fading from 0.2 to 1 gives 0.6 at time 0.5. The value is computed from the start each time, so
// no rounding error builds up over the updates.
void ZtFadeToState::Update(float time) {
    if (engine::SceneObject* t = Target()) {
        ZtActionExtension::SetOpacity(t, FromOpacity + (ToOpacity - FromOpacity) * time);
    }
}

std::shared_ptr<ZtFiniteTimeActionState> ZtMoveBy::StartFinite(engine::SceneObject* target) {
    return Start<ZtMoveByState>(this, target);
}

ZtMoveByState::ZtMoveByState(const std::shared_ptr<ZtMoveBy>& action, engine::SceneObject* target)
    : ZtFiniteTimeActionState(action, target), PositionDelta(action->PositionDelta) {
    if (engine::SceneObject* t = Target()) {
        // Both begin equal, so the first update finds no outside movement unless something moved
        // the target since the start.
        StartPosition = PreviousPosition = t->GetTransform().LocalPosition();
    }
}

void ZtMoveByState::Update(float time) {
    engine::SceneObject* t = Target();
    if (t == nullptr) {
        return;
    }
    engine::Transform& transform = t->GetTransform();
    // With start 0 and delta 10, time 0.5 writes 5. If other code then moves the target to 7, the
    // start becomes 2, and time 0.6 writes 2 + 6 = 8.
    StartPosition += transform.LocalPosition() - PreviousPosition; // keep what others moved meanwhile
    const glm::vec3 position = StartPosition + PositionDelta * time;
    // Must hold exactly what is written to the transform, or the next update would take the
    // difference for outside movement.
    PreviousPosition = position;
    transform.SetLocalPosition(position);
}

std::shared_ptr<ZtFiniteTimeActionState> ZtRotateBy::StartFinite(engine::SceneObject* target) {
    return Start<ZtRotateByState>(this, target);
}

// Unlike the other states here, this one logs an error when the target is missing; the start
// angles then stay 0.
ZtRotateByState::ZtRotateByState(const std::shared_ptr<ZtRotateBy>& action, engine::SceneObject* target)
    : ZtFiniteTimeActionState(action, target), AngleX(action->AngleX), AngleY(action->AngleY),
      AngleZ(action->AngleZ) {
    engine::SceneObject* t = Target();
    if (t == nullptr) {
        engine::Log::Error(target != nullptr ? target->Name() : std::string("null"));
        engine::Log::Error(
            "MissingReferenceException: the rotation of a missing or destroyed target cannot be read "
            "(ZtRotateByState)");
        return;
    }
    const glm::vec3 angles = t->GetTransform().LocalEulerAngles();
    StartAngleX = angles.x;
    StartAngleY = angles.y;
    StartAngleZ = angles.z;
}

// Start 30 and angle 90 give 75 at time 0.5. All three angles are written from the stored start,
// so rotations made by others during the run are overwritten.
void ZtRotateByState::Update(float time) {
    if (engine::SceneObject* t = Target()) {
        t->GetTransform().SetLocalEulerAngles(
            {StartAngleX + AngleX * time, StartAngleY + AngleY * time, StartAngleZ + AngleZ * time});
    }
}

std::shared_ptr<ZtFiniteTimeActionState> ZtScaleTo::StartFinite(engine::SceneObject* target) {
    return Start<ZtScaleToState>(this, target);
}

ZtScaleToState::ZtScaleToState(const std::shared_ptr<ZtScaleTo>& action, engine::SceneObject* target)
    : ZtFiniteTimeActionState(action, target) {
    engine::SceneObject* t = Target();
    if (t == nullptr) {
        return;
    }
    const glm::vec3 start = t->GetTransform().LocalScale();
    StartScaleX = start.x;
    StartScaleY = start.y;
    StartScaleZ = start.z;
    EndScaleX = action->EndScaleX;
    EndScaleY = action->EndScaleY;
    EndScaleZ = action->EndScaleZ;
    // The delta is fixed at the start: from scale 1 to 3 it is 2, which gives 1.5 at time 0.25.
    // Later scale changes by others do not alter it.
    DeltaX = EndScaleX - StartScaleX;
    DeltaY = EndScaleY - StartScaleY;
    DeltaZ = EndScaleZ - StartScaleZ;
}

void ZtScaleToState::Update(float time) {
    if (engine::SceneObject* t = Target()) {
        t->GetTransform().SetLocalScale(
            {StartScaleX + DeltaX * time, StartScaleY + DeltaY * time, StartScaleZ + DeltaZ * time});
    }
}

std::shared_ptr<ZtFiniteTimeActionState>
ZtUIAnchorPositionChangeTo::StartFinite(engine::SceneObject* target) {
    return Start<ZtUIAnchorPositionChangeToState>(this, target);
}

ZtUIAnchorPositionChangeToState::ZtUIAnchorPositionChangeToState(
    const std::shared_ptr<ZtUIAnchorPositionChangeTo>& action, engine::SceneObject* target)
    : ZtFiniteTimeActionState(action, target) {
    engine::SceneObject* t = Target();
    if (t == nullptr) {
        return;
    }
    // The rectangle is looked up once and kept as a reference; without one, the updates do
    // nothing.
    trans = t->GetComponent<engine::ui::RectTransform>();
    if (engine::ui::RectTransform* rect = trans.Get()) {
        StartPosition = PreviousPosition = rect->AnchoredPosition();
        // The end position is turned into a delta from the current one: from x 10 to x 30 it is
        // 20, so time 0.5 writes 20.
        PositionDelta = action->PositionEnd() - StartPosition;
    }
}

void ZtUIAnchorPositionChangeToState::Update(float time) {
    engine::ui::RectTransform* rect = trans.Get();
    // The object and its rectangle are checked separately, as the run needs both.
    if (Target() == nullptr || rect == nullptr) {
        return;
    }
    const glm::vec2 position = StartPosition + PositionDelta * time;
    PreviousPosition = position;
    rect->SetAnchoredPosition(position);
}

} // namespace ZtKit::Actions
