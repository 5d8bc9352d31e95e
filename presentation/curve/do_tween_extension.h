#pragma once
// DoTweenExtension: tweening helpers of the framework.

#include <memory>

#include <glm/glm.hpp>

#include "platform/anim/animation_curve.h"
#include "platform/tween/tween.h"

namespace engine {
class Transform;
}

namespace MirelFramework::DoTween {

// Static tween helpers.
class DoTweenExtension {
public:
    // Tweens a progress v from 0 to 1 over duration seconds (default ease) and sets target's
    // local position to start + (curveX(v) * moveDelta.x, curveY(v) * moveDelta.y, 0) at each
    // update; moveDelta.z is not used. A destroyed target is left alone.
    static std::shared_ptr<engine::tween::Tween>
    DoCurveLocalMoveDeltaOffset(engine::Transform& target, engine::AnimationCurve curveX,
                                engine::AnimationCurve curveY, glm::vec3 moveDelta, float duration);
};

} // namespace MirelFramework::DoTween
