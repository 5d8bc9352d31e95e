/*
 * Pins down the rotation conventions of Transform and how local values combine into world values
 * through a parent. Vectors are compared with a small tolerance, because the results pass through
 * floating-point rotations.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::Transform;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAnglesRoundTripInZxyOrder) {
    // Angles must return as given, so 350 may not come back as -10. X stays below 90, where Y and
    // Z would no longer be separable.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {80, 200, 350}};
    for (const auto& e : cases) {
        ExpectNear(Transform::ToEuler(Transform::FromEuler(e)), e);
    }
    // Z applies first, then X, then Y: rotating (1,0,0) by z=90 then y=90 lands on (0,1,0)->(0,1,0).
    const glm::quat q = Transform::FromEuler({0, 90, 90});
    // With Y first, the vector would go to (0,0,-1) and stay there, so this tells the two orders
    // apart.
    ExpectNear(q * glm::vec3(1, 0, 0), {0, 1, 0});
    ExpectNear(Transform::FromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(TransformTest, WorldValuesComposeAlongTheParentChain) {
    // A plain TEST has no fixture, so the player is made here, before any object.
    nibtest::SteppedPlayer player;
    auto parent = engine::SceneObject::Create("p");
    auto child = engine::SceneObject::Create("c", parent.get());
    parent->GetTransform().SetLocalPosition({0, 0, 5});
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    child->GetTransform().SetLocalPosition({0, 0, 1});

    // Scale, then rotate, then move: (0,0,1) becomes (0,0,2), then (2,0,0), then (2,0,5).
    ExpectNear(child->GetTransform().Position(), {2, 0, 5});
    ExpectNear(child->GetTransform().EulerAngles(), {0, 90, 0});
    child->GetTransform().SetPosition({0, 0, 5});
    ExpectNear(child->GetTransform().LocalPosition(), {0, 0, 0});
    // On the way out (1,2,3) becomes (2,4,6), then (6,4,-2), then (6,4,3); the inverse has to undo
    // the steps in reverse order.
    ExpectNear(parent->GetTransform().InverseTransformPoint(parent->GetTransform().TransformPoint({1, 2, 3})),
               {1, 2, 3});
}

} // namespace
