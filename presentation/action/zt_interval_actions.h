#pragma once
// Finite actions that change their target over time, linearly: wait, fade, move by, rotate by,
// scale to, move a UI rectangle's anchored position. Every update does nothing once the target
// is missing or destroyed.

#include <glm/glm.hpp>

#include "platform/ui/rect_transform.h"
#include "presentation/action/zt_action.h"

namespace ZtKit::Actions {

// Waits for its duration.
class ZtDelayTime : public ZtFiniteTimeAction {
public:
    explicit ZtDelayTime(float duration) : ZtFiniteTimeAction(duration) {}
    std::shared_ptr<ZtFiniteTimeActionState> StartFinite(engine::SceneObject* target) override;
};

// A run of a delay: nothing happens.
class ZtDelayTimeState : public ZtFiniteTimeActionState {
public:
    using ZtFiniteTimeActionState::ZtFiniteTimeActionState;
};

// The library's zero-length filler that pads a one-element sequence or spawn.
class ZtExtraAction : public ZtFiniteTimeAction {
public:
    ZtExtraAction() : ZtFiniteTimeAction(0.0f) {}
    std::shared_ptr<ZtFiniteTimeActionState> StartFinite(engine::SceneObject* target) override;
};

// A run of the filler: stepping and updating do nothing.
class ZtExtraActionState : public ZtFiniteTimeActionState {
public:
    using ZtFiniteTimeActionState::ZtFiniteTimeActionState;
    void Step(float dt) override { (void)dt; }
};

// Fades the target to an opacity (see ZtActionExtension::SetOpacity).
class ZtFadeTo : public ZtFiniteTimeAction {
public:
    ZtFadeTo(float duration, float opacity) : ZtFiniteTimeAction(duration), ToOpacity(opacity) {}
    std::shared_ptr<ZtFiniteTimeActionState> StartFinite(engine::SceneObject* target) override;
    const float ToOpacity;
};

// A run of a fade.
class ZtFadeToState : public ZtFiniteTimeActionState {
public:
    ZtFadeToState(const std::shared_ptr<ZtFadeTo>& action, engine::SceneObject* target);
    void Update(float time) override;
    float FromOpacity = 0.0f;
    float ToOpacity = 0.0f;
};

// Moves the target's local position by a delta; moves made meanwhile by others are kept.
class ZtMoveBy : public ZtFiniteTimeAction {
public:
    ZtMoveBy(float duration, glm::vec3 delta) : ZtFiniteTimeAction(duration), PositionDelta(delta) {}
    std::shared_ptr<ZtFiniteTimeActionState> StartFinite(engine::SceneObject* target) override;
    const glm::vec3 PositionDelta;
};

// A run of a move by.
class ZtMoveByState : public ZtFiniteTimeActionState {
public:
    ZtMoveByState(const std::shared_ptr<ZtMoveBy>& action, engine::SceneObject* target);
    void Update(float time) override;
    glm::vec3 PositionDelta{0.0f};
    glm::vec3 StartPosition{0.0f};
    glm::vec3 PreviousPosition{0.0f};
};

// Rotates the target's local rotation by Euler angles in degrees.
class ZtRotateBy : public ZtFiniteTimeAction {
public:
    ZtRotateBy(float duration, float x, float y, float z)
        : ZtFiniteTimeAction(duration), AngleX(x), AngleY(y), AngleZ(z) {}
    std::shared_ptr<ZtFiniteTimeActionState> StartFinite(engine::SceneObject* target) override;
    const float AngleX;
    const float AngleY;
    const float AngleZ;
};

// A run of a rotate by.
class ZtRotateByState : public ZtFiniteTimeActionState {
public:
    ZtRotateByState(const std::shared_ptr<ZtRotateBy>& action, engine::SceneObject* target);
    void Update(float time) override;
    float AngleX = 0.0f;
    float AngleY = 0.0f;
    float AngleZ = 0.0f;
    float StartAngleX = 0.0f;
    float StartAngleY = 0.0f;
    float StartAngleZ = 0.0f;
};

// Scales the target's local scale to an end scale.
class ZtScaleTo : public ZtFiniteTimeAction {
public:
    ZtScaleTo(float duration, float scale) : ZtScaleTo(duration, scale, scale, scale) {}
    ZtScaleTo(float duration, float x, float y, float z)
        : ZtFiniteTimeAction(duration), EndScaleX(x), EndScaleY(y), EndScaleZ(z) {}
    std::shared_ptr<ZtFiniteTimeActionState> StartFinite(engine::SceneObject* target) override;
    const float EndScaleX;
    const float EndScaleY;
    const float EndScaleZ;
};

// A run of a scale to.
class ZtScaleToState : public ZtFiniteTimeActionState {
public:
    ZtScaleToState(const std::shared_ptr<ZtScaleTo>& action, engine::SceneObject* target);
    void Update(float time) override;
    float DeltaX = 0.0f;
    float DeltaY = 0.0f;
    float DeltaZ = 0.0f;
    float EndScaleX = 0.0f;
    float EndScaleY = 0.0f;
    float EndScaleZ = 0.0f;
    float StartScaleX = 0.0f;
    float StartScaleY = 0.0f;
    float StartScaleZ = 0.0f;
};

// Moves the target's UI rectangle's anchored position to an end position (moves by others are
// not kept).
class ZtUIAnchorPositionChangeTo : public ZtFiniteTimeAction {
public:
    ZtUIAnchorPositionChangeTo(float duration, float x, float y)
        : ZtFiniteTimeAction(duration), EndPosition(x, y) {}
    std::shared_ptr<ZtFiniteTimeActionState> StartFinite(engine::SceneObject* target) override;
    glm::vec2 PositionEnd() const { return EndPosition; }

private:
    const glm::vec2 EndPosition;
};

// A run of an anchored-position change.
class ZtUIAnchorPositionChangeToState : public ZtFiniteTimeActionState {
public:
    ZtUIAnchorPositionChangeToState(const std::shared_ptr<ZtUIAnchorPositionChangeTo>& action,
                                    engine::SceneObject* target);
    void Update(float time) override;
    engine::Ref<engine::ui::RectTransform> trans;
    glm::vec2 PositionDelta{0.0f};
    glm::vec2 StartPosition{0.0f};
    glm::vec2 PreviousPosition{0.0f};
};

} // namespace ZtKit::Actions
