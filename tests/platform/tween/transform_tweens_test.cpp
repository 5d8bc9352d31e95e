/*
 * Steps scale tweens on scene objects by fixed amounts of time, checking the values on the way,
 * the end state and what happens when the target is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::tween::Tweens;

class TransformTweensTest : public nibtest::PlayerTest {};

TEST_F(TransformTweensTest, ScaleRunsFromTheCurrentScaleToTheEndInASequence) {
    auto obj = engine::SceneObject::Create("cube");
    auto& transform = obj->GetTransform();
    transform.SetLocalScale({0.0f, 2.0f, 4.0f});
    auto sequence = Tweens::NewSequence();
    sequence->Append(engine::tween::DoScale(transform, 1.0f, 0.1f))
        .Append(engine::tween::DoScale(transform, glm::vec3(1.5f, 1.5f, 1.5f), 0.1f));
    sequence->SetEase(engine::tween::Ease::Linear);
    player.Step(0.05);
    const glm::vec3 half = transform.LocalScale();
    // Default ease OutQuad inside the sequence: 0.75 of the way at half time.
    EXPECT_FLOAT_EQ(half.x, 0.75f);
    // The z scale runs down from 4 to 1, so 0.75 of that distance leaves 1.75.
    EXPECT_FLOAT_EQ(half.z, 4.0f - 0.75f * 3.0f);
    // The sequence lasts 0.2 s and 0.15 s of it remain, which three steps cover; the fourth leaves
    // room for rounding.
    player.Step(0.05, 4);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.5f));
    EXPECT_TRUE(sequence->IsComplete());
}

TEST_F(TransformTweensTest, ADestroyedTargetIsLeftAloneAndTheTweenStillEnds) {
    auto obj = engine::SceneObject::Create("cube");
    bool done = false;
    auto tween = engine::tween::DoScale(obj->GetTransform(), 2.0f, 0.1f);
    tween->OnComplete([&] { done = true; });
    player.Step(0.05);
    // The object goes halfway through the tween, so the remaining steps must not write to its
    // transform but still have to reach completion.
    engine::DestroyImmediate(obj.get());
    player.Step(0.05, 2);
    EXPECT_TRUE(done);
}

} // namespace
