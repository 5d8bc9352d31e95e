#pragma once
// Transform jobs: work done for each transform of a TransformAccessArray. This engine runs a
// scheduled job on the main thread inside Schedule, one index after another in index order and
// skipping holes; Complete then returns at once. Code that writes Schedule + Complete is correct
// for an engine that runs the indices in parallel too.

#include "platform/anim/transform_access_array.h"
#include "platform/engine/transform.h"

namespace engine {

// A job over transforms: Execute(index, transform) for each entry.
template <class J>
concept TransformJob = requires(J& job, int index, Transform& transform) {
    job.Execute(index, transform);
};

// A scheduled job; Complete waits for it.
class JobHandle {
public:
    void Complete() {}
};

// Runs job over every transform of transforms (a disposed array is an ObjectDisposedError).
template <TransformJob J> JobHandle Schedule(J& job, const TransformAccessArray& transforms) {
    const int length = transforms.Length();
    for (int i = 0; i < length; ++i) {
        if (Transform* transform = transforms[i]) {
            job.Execute(i, *transform);
        }
    }
    return {};
}

} // namespace engine
