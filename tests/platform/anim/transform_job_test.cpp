/*
 * Runs a job over an array of transforms with empty and destroyed slots, to show that the
 * remaining ones are visited in order under their own index and that a disposed array refuses
 * further use.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/native_array.h"
#include "platform/anim/transform_access_array.h"
#include "platform/anim/transform_job.h"
#include "platform/engine/errors.h"
#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::TransformAccessArray;

// Moves each transform to the position of its index in the buffer.
struct PlaceJob {
    // Not owned; the array has to outlive the run.
    const engine::NativeArray<glm::vec3>* positions;
    std::vector<int> executed;
    void Execute(int index, engine::Transform& transform) {
        executed.push_back(index);
        transform.SetLocalPosition((*positions)[index]);
    }
};

using TransformJobTest = nibtest::PlayerTest;

TEST_F(TransformJobTest, RunsEachIndexInOrderAndSkipsHoles) {
    auto a = engine::SceneObject::Create("a");
    auto gone = engine::SceneObject::Create("gone");
    auto c = engine::SceneObject::Create("c");
    TransformAccessArray transforms(4);
    transforms.Add(&a->GetTransform());
    transforms.Add(nullptr);
    transforms.Add(&gone->GetTransform());
    transforms.Add(&c->GetTransform());
    // The shared pointer keeps the object's memory, so slot 2 is skipped because the object was
    // destroyed, not because it was freed.
    engine::DestroyImmediate(gone.get());
    engine::NativeArray<glm::vec3> positions(4, engine::Allocator::Persistent);
    for (int i = 0; i < 4; ++i) {
        positions[i] = glm::vec3(static_cast<float>(i), 0.0f, 0.0f);
    }

    PlaceJob job{&positions, {}};
    // The job is read back afterwards, so the run has to work on this object and not on a copy.
    engine::Schedule(job, transforms).Complete();

    // Slot 1 is null and slot 2 destroyed. Holes are not closed up: c keeps index 3 and so moves
    // to x = 3.
    EXPECT_EQ(job.executed, (std::vector<int>{0, 3}));
    EXPECT_EQ(a->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(c->GetTransform().LocalPosition(), glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(transforms.Length(), 4);
    EXPECT_EQ(transforms[1], nullptr);

    transforms.Dispose();
    EXPECT_FALSE(transforms.IsCreated());
    // A disposed array throws for scheduling and for a second Dispose alike.
    EXPECT_THROW(engine::Schedule(job, transforms), engine::ObjectDisposedError);
    EXPECT_THROW(transforms.Dispose(), engine::ObjectDisposedError);
}

} // namespace
