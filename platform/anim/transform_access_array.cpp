/*
 * Holds weak references to the scene objects that own the transforms, not to the transforms
 * themselves. Add stores the owner, and the index operator asks that owner for its transform on
 * each read, so a destroyed owner reads as null without shifting later entries. The methods here
 * other than the constructor pass Require first, which tests the flag that the capacity
 * constructor sets and Dispose clears.
 */
#include "platform/anim/transform_access_array.h"

#include <string>

#include "platform/engine/errors.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace engine {

TransformAccessArray::TransformAccessArray(int capacity) : created_(true) {
    if (capacity < 0) {
        throw ArgumentError("TransformAccessArray: the capacity must not be negative");
    }
    objects_.reserve(static_cast<std::size_t>(capacity));
}

int TransformAccessArray::Length() const {
    Require();
    return static_cast<int>(objects_.size());
}

int TransformAccessArray::Capacity() const {
    Require();
    return static_cast<int>(objects_.capacity());
}

void TransformAccessArray::Add(Transform* transform) {
    Require();
    objects_.emplace_back(transform != nullptr ? &transform->Owner() : nullptr);
}

Transform* TransformAccessArray::operator[](int index) const {
    Require();
    // Checked before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(objects_.size())) {
        throw ArgumentError("TransformAccessArray: index " + std::to_string(index) + " is outside 0 to " +
                            std::to_string(static_cast<int>(objects_.size()) - 1));
    }
    SceneObject* object = objects_[static_cast<std::size_t>(index)].Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

void TransformAccessArray::Dispose() {
    Require();
    objects_ = {};
    created_ = false;
}

void TransformAccessArray::Require() const {
    if (!created_) {
        throw ObjectDisposedError("TransformAccessArray");
    }
}

} // namespace engine
