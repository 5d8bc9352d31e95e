#pragma once
// Tweens of a scene object's transform. The tween holds a weak handle to the object: once the
// object is destroyed the tween runs on without touching it.

#include <memory>

#include <glm/glm.hpp>

#include "platform/tween/tween.h"

namespace engine {
class Transform;
}

namespace engine::tween {

// Starts a tween of target's local scale from its current value to endValue over duration seconds.
std::shared_ptr<Tweener<glm::vec3>> DoScale(Transform& target, glm::vec3 endValue, float duration);

// The same to endValue on all three axes.
inline std::shared_ptr<Tweener<glm::vec3>> DoScale(Transform& target, float endValue, float duration) {
    return DoScale(target, glm::vec3(endValue), duration);
}

} // namespace engine::tween
