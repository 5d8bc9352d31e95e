#pragma once
// Two scene-object helpers for scripts and native code.

#include "platform/engine/scene_object.h"

namespace NibGame {

class FExtension {
public:
    // The object's component of type T, added when it has none.
    template <class T> static T* AddOrGetComponent(engine::SceneObject& target) {
        return target.GetOrAddComponent<T>();
    }
    // Sets the layer of target, then of every descendant, depth first in child order.
    static void SetLayer(engine::SceneObject& target, int layer);
};

} // namespace NibGame
