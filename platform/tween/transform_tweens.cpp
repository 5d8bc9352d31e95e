#include "platform/tween/transform_tweens.h"

#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace engine::tween {

std::shared_ptr<Tweener<glm::vec3>> DoScale(Transform& target, glm::vec3 endValue, float duration) {
    Ref<SceneObject> owner(&target.Owner());
    // The last value seen, so a destroyed target still gives the tween a start value.
    auto last = std::make_shared<glm::vec3>(target.LocalScale());
    return Tweens::To<glm::vec3>(
        [owner, last] {
            if (SceneObject* obj = owner.Get()) {
                *last = obj->GetTransform().LocalScale();
            }
            return *last;
        },
        [owner, last](glm::vec3 value) {
            *last = value;
            if (SceneObject* obj = owner.Get()) {
                obj->GetTransform().SetLocalScale(value);
            }
        },
        endValue, duration);
}

} // namespace engine::tween
