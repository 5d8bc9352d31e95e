/*
 * Screen sizes go in through a started host, and the canvas size, side masks, margins and scale
 * factors that UIUtil derives from them are checked. UIUtil keeps its results in statics that
 * outlive a host, so Init has to be called again after each StartHost and after the camera module
 * is put in the context. The last test needs no host and checks the corner and centre helpers on a
 * single rectangle.
 */
#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "presentation/ui/rect_transform_util.h"
#include "tests/support/presentation/host_fixture.h"

namespace {

using engine::LogKind;
using NibGame::UIUtil;

class UIUtilTest : public nibtest::HostTest {};

// Match 1 pins the canvas height to 1672, so 1080x1920 gives a width of 1080 / 1920 * 1672 =
// 940.5. Match 0 pins the width to 940, so 1080x2700 gives a height of 2700 * 940 / 1080 = 2350.
TEST_F(UIUtilTest, FitsTheTableOfScreens) {
    struct Case {
        int w;
        int h;
        engine::Rect safe;
        int match;
        glm::vec2 canvas;
        float maskW;
        float maskH;
        // In canvas units. A mask counts as margin, as in the square row. The 2400 high row has no
        // mask, and its margin is the safe area's inset: 80 * 940 / 1080 = 69.63.
        glm::vec4 margin;
    };
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}, 1, {940.5f, 1672}, 0, 0, {0, 0, 0, 0}},
        {2048, 2048, {0, 0, 2048, 2048}, 1, {1672, 1672}, 139.12f, 0, {139.12f, 0, 139.12f, 0}},
        {1536, 2048, {0, 0, 1536, 2048}, 1, {1254, 1672}, 0, 0, {0, 0, 0, 0}},
        {1080, 2700, {0, 0, 1080, 2700}, 0, {940, 2350}, 0, 47, {0, 47, 0, 47}},
        {1080, 2400, {0, 80, 1080, 2240}, 0, {940, 2088.89f}, 0, 0, {0, 69.63f, 0, 69.63f}},
    };
    for (const Case& c : cases) {
        // Every row gets a host of its own, stopped at the end of the loop body, so the next
        // screen size starts afresh.
        StartHost(c.w, c.h, c.safe);
        MirelFramework::PresentationContext::SetCameraMng(camera.get());
        UIUtil::Init();
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(UIUtil::MatchWidthOrHeight, c.match);
        EXPECT_NEAR(UIUtil::CanvasSize.x, c.canvas.x, 0.01f);
        EXPECT_NEAR(UIUtil::CanvasSize.y, c.canvas.y, 0.01f);
        EXPECT_NEAR(UIUtil::SideMaskWidth, c.maskW, 0.01f);
        EXPECT_NEAR(UIUtil::SideMaskHeight, c.maskH, 0.01f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(UIUtil::CanvasSafeMargin[i], c.margin[i], 0.01f) << "margin " << i;
        }
        EXPECT_TRUE(log.Contains(LogKind::Info, "SideMask "));
        StopHost();
    }
}

TEST_F(UIUtilTest, InitWithoutContextLogsAndKeepsThePreviousValues) {
    StartHost(1080, 2700);
    MirelFramework::PresentationContext::SetCameraMng(camera.get());
    UIUtil::Init();
    MirelFramework::PresentationContext::SetCameraMng(nullptr);
    // With no camera module Init logs an error and returns with the statics as they were, so the
    // values of the 1080x2700 screen remain.
    UIUtil::Init();
    EXPECT_TRUE(log.Contains(LogKind::Error, "[UIUtil] Init needs the application context"));
    EXPECT_EQ(UIUtil::CanvasSize, glm::vec2(940.0f, 2350.0f));
    EXPECT_EQ(UIUtil::MatchWidthOrHeight, 0);
}

TEST_F(UIUtilTest, FullScreenUseScaleSpansTheCanvasBetweenTheMasks) {
    struct Case {
        int w;
        int h;
        glm::vec2 rect;
        float factor;
        const char* line;
    };
    const Case cases[] = {
        {1080, 1920, {470.25f, 836}, 2.0f, "FullScreenUseScale 1 940.5 $0 $2"}, // the canvas's own shape
        {2048, 2048, {500, 1000}, (1672 - 2 * 139.1213f) / 500, "FullScreenUseScale 0 1672 $139.12"},
    };
    for (const Case& c : cases) {
        StartHost(c.w, c.h);
        MirelFramework::PresentationContext::SetCameraMng(camera.get());
        UIUtil::Init();
        auto obj = engine::SceneObject::Create("bg");
        auto* rect = obj->AddComponent<engine::ui::RectTransform>();
        rect->SetSizeDelta(c.rect);
        UIUtil::FullScreenUseScale(*rect);
        EXPECT_NEAR(obj->GetTransform().LocalScale().x, c.factor, 1e-3f);
        // The scale is the same on x and z.
        EXPECT_EQ(obj->GetTransform().LocalScale().x, obj->GetTransform().LocalScale().z);
        EXPECT_TRUE(log.Contains(LogKind::Info, c.line)) << c.line;
        StopHost();
    }
}

TEST_F(UIUtilTest, RectTransformUtilGivesCornersInEngineOrderAndTheCentre) {
    auto obj = engine::SceneObject::Create("r");
    auto* rect = obj->AddComponent<engine::ui::RectTransform>();
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({4, 6});
    obj->GetTransform().SetLocalPosition({10, 20, 1});
    const auto corners = NibGame::RectTransformUtil::GetRectTransformCorners(*rect);
    // With the pivot at its lower left corner the rectangle starts at its position (10, 20). The
    // order is lower left, upper left, upper right, lower right, and the centre is half of 4 by 6
    // further on.
    EXPECT_EQ(corners[0], glm::vec3(10, 20, 1));
    EXPECT_EQ(corners[1], glm::vec3(10, 26, 1));
    EXPECT_EQ(corners[2], glm::vec3(14, 26, 1));
    EXPECT_EQ(corners[3], glm::vec3(14, 20, 1));
    EXPECT_EQ(NibGame::RectTransformUtil::GetRectTransformCenter(*rect), glm::vec3(12, 23, 1));
}

} // namespace
