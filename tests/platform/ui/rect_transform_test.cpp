/*
 * Checks the anchor arithmetic of RectTransform and the scale factor of CanvasScaler against
 * numbers worked out by hand. The fixture builds a 200 x 100 parent with one child; a test changes
 * anchors, offsets, pivot or the plain transform and reads the result back through another view of
 * the same layout, such as local position or world corners.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::SceneObject;
using engine::ui::RectTransform;

void ExpectVec(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class RectTransformTest : public nibtest::PlayerTest {
protected:
    void SetUp() override {
        parentObj = SceneObject::Create("parent");
        parent = parentObj->AddComponent<RectTransform>();
        parent->SetSizeDelta({200.0f, 100.0f});
        childObj = SceneObject::Create("child", parentObj.get());
        child = childObj->AddComponent<RectTransform>();
    }
    std::shared_ptr<SceneObject> parentObj;
    std::shared_ptr<SceneObject> childObj;
    // Borrowed from the two objects above, which the fixture holds for the whole test.
    RectTransform* parent = nullptr;
    RectTransform* child = nullptr;
};

TEST_F(RectTransformTest, OffsetsOfAStretchedChildSetSizeAndPosition) {
    child->SetAnchorMin({0.0f, 0.0f});
    child->SetAnchorMax({1.0f, 1.0f});
    child->SetOffsetMin({10.0f, 20.0f});
    child->SetOffsetMax({-30.0f, -40.0f});
    // The size delta is offset max minus offset min: -30 - 10 = -40 and -40 - 20 = -60. The
    // anchored position is the midpoint of the offsets, (10 - 30) / 2 = -10 and (20 - 40) / 2 =
    // -10. The anchors span the parent, so the width is 200 - 40 = 160 and the height 100 - 60 =
    // 40.
    EXPECT_EQ(child->SizeDelta(), glm::vec2(-40.0f, -60.0f));
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(-10.0f, -10.0f));
    EXPECT_EQ(child->OffsetMin(), glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(child->OffsetMax(), glm::vec2(-30.0f, -40.0f));
    const engine::Rect r = child->GetRect();
    EXPECT_FLOAT_EQ(r.width, 160.0f);
    EXPECT_FLOAT_EQ(r.height, 40.0f);
    // Parent spans (-100, -50)..(100, 50); the child's corners sit inside by the offsets.
    const auto corners = child->GetWorldCorners();
    ExpectVec(corners[0], {-90.0f, -30.0f, 0.0f});
    ExpectVec(corners[1], {-90.0f, 10.0f, 0.0f});
    ExpectVec(corners[2], {70.0f, 10.0f, 0.0f});
    ExpectVec(corners[3], {70.0f, -30.0f, 0.0f});
}

TEST_F(RectTransformTest, AnchoredPositionFollowsTheTransformAndSurvivesAnchorChanges) {
    child->SetAnchorMin({1.0f, 1.0f});
    child->SetAnchorMax({1.0f, 1.0f});
    child->SetAnchoredPosition({-5.0f, -5.0f});
    // Both anchors sit on the parent's corner at (100, 50), so -5 on each axis gives (95, 45).
    ExpectVec(childObj->GetTransform().LocalPosition(), {95.0f, 45.0f, 0.0f});
    childObj->GetTransform().SetLocalPosition({90.0f, 40.0f, 3.0f});
    // The anchored position is derived from the transform: 90 - 100 and 40 - 50 are both -10.
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(-10.0f, -10.0f));
    child->SetAnchorMin({0.0f, 0.0f});
    child->SetAnchorMax({0.0f, 0.0f});
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(-10.0f, -10.0f));
    // Keeping (-10, -10) while the anchors move to the corner at (-100, -50) has to shift the
    // object itself; z stays 3.
    ExpectVec(childObj->GetTransform().LocalPosition(), {-110.0f, -60.0f, 3.0f});
}

TEST_F(RectTransformTest, WorldCornersFollowParentScaleAndPivot) {
    parentObj->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    parentObj->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    child->SetPivot({0.0f, 0.0f});
    child->SetSizeDelta({10.0f, 20.0f});
    const auto corners = child->GetWorldCorners();
    // With the pivot at (0, 0), corner 0 lies on the child's origin, which is the parent's
    // position. The size of 10 x 20 is doubled by the parent's scale, so the opposite corner is at
    // (10 + 20, 40).
    ExpectVec(corners[0], {10.0f, 0.0f, 0.0f});
    ExpectVec(corners[2], {30.0f, 40.0f, 0.0f});
}

TEST(CanvasScaler, MatchWidthOrHeightBlendsInLogSpace) {
    engine::ui::CanvasScaler scaler;
    scaler.uiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {500.0f, 1000.0f};
    struct Case {
        float match;
        float expected;
    };
    // Screen 1000 x 1000: width says 2, height says 1.
    for (const Case c : {Case{0.0f, 2.0f}, Case{1.0f, 1.0f}, Case{0.5f, 1.41421356f}}) {
        // At 0.5 the logarithms are averaged, (log2 2 + log2 1) / 2 = 0.5, and 2^0.5 = 1.414; a
        // plain average would give 1.5.
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor({1000.0f, 1000.0f}), c.expected, 1e-5f) << c.match;
    }
}

} // namespace
