#pragma once
// Transform-access arrays: an ordered list of transforms for transform jobs (transform_job.h).
// Entries are held weakly: a null entry, or one whose object was destroyed, is a hole that keeps
// the indices of the others. Disposed explicitly; using a disposed array, or one never made,
// throws engine::ObjectDisposedError naming "TransformAccessArray". Main thread only.

#include <vector>

#include "platform/engine/ref.h"

namespace engine {

class SceneObject;
class Transform;

class TransformAccessArray {
public:
    // Not made: IsCreated is false.
    TransformAccessArray() = default;
    // An empty array with room for capacity transforms; a negative capacity is an ArgumentError.
    explicit TransformAccessArray(int capacity);

    bool IsCreated() const { return created_; }
    int Length() const;
    int Capacity() const;

    // Appends transform (null keeps a hole at that index).
    void Add(Transform* transform);
    // The transform at index, or null for a hole; an index outside 0 to Length - 1 is an
    // ArgumentError.
    Transform* operator[](int index) const;

    // Drops the entries; disposing again is an ObjectDisposedError.
    void Dispose();

private:
    void Require() const;

    std::vector<Ref<SceneObject>> objects_;
    bool created_ = false;
};

} // namespace engine
