#pragma once
// Instantiated templates do not remap references, so overlay components find their children by
// path when they wake.

#include <string>

#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace MirelFramework {

// Points field at the T on the object at path below owner; leaves it unchanged when path is empty
// or nothing matches.
template <class T> void FindInto(engine::SceneObject& owner, const std::string& path, engine::Ref<T>& field) {
    if (path.empty()) {
        return;
    }
    if (engine::SceneObject* child = owner.Find(path)) {
        if (T* found = child->GetComponent<T>()) {
            field = found;
        }
    }
}

} // namespace MirelFramework
