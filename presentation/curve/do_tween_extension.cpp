/*
 * Builds a tween over a plain progress number and turns each progress value into a local position
 * through two curves, one for x and one for y.
 */
#include "presentation/curve/do_tween_extension.h"

#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace MirelFramework::DoTween {

std::shared_ptr<engine::tween::Tween>
DoTweenExtension::DoCurveLocalMoveDeltaOffset(engine::Transform& target, engine::AnimationCurve curveX,
                                              engine::AnimationCurve curveY, glm::vec3 moveDelta,
                                              float duration) {
    // Each update adds the curve offset to this fixed start, so steps do not accumulate, and other
    // local moves of the target made meanwhile are overwritten.
    const glm::vec3 start = target.LocalPosition();
    // Shared by the getter and the setter, which outlive this call.
    auto progress = std::make_shared<float>(0.0f);
    // The target may be destroyed while the tween runs, so the setter asks this Ref on each
    // update.
    engine::Ref<engine::SceneObject> owner(&target.Owner());
    // With moveDelta (10, 4, 0), curveX(0.5) = 0.5 and curveY(0.5) = 1, progress 0.5 puts the
    // target at start + (5, 4, 0).
    return engine::tween::Tweens::To<float>([progress] { return *progress; },
                                            [=](float v) {
                                                if (engine::SceneObject* obj = owner.Get()) {
                                                    obj->GetTransform().SetLocalPosition(
                                                        start + glm::vec3(curveX.Evaluate(v) * moveDelta.x,
                                                                          curveY.Evaluate(v) * moveDelta.y,
                                                                          0.0f));
                                                }
                                                *progress = v;
                                            },
                                            1.0f, duration);
}

} // namespace MirelFramework::DoTween
