/*
 * Checks how cameras and canvases register with the host's managers, how the canvas size follows
 * from the screen shape, and how UI rects fit the safe area. A test starts the host with a screen
 * size and, where it matters, a safe area, calls Config when it needs a canvas size, and then adds
 * components. Registration happens inside AddComponent, so its results are read straight
 * afterwards without stepping the player. The tests that loop over cases stop the host at the end
 * of a round, so that the captured screen and the canvas size start afresh.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/host/mirel_components.h"
#include "platform/engine/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "presentation/camera/ignore_safe_area.h"
#include "presentation/camera/mirel_camera.h"
#include "presentation/camera/mirel_canvas.h"
#include "presentation/camera/safe_area_adapter.h"
#include "tests/support/presentation/host_fixture.h"

namespace {

using engine::LogKind;
using engine::SceneObject;
using MirelFramework::MirelCamera;
using MirelFramework::MirelCanvas;

class CameraCanvasTest : public nibtest::HostTest {
protected:
    // The MirelCamera registers while it is being added, so the key component has to be on the
    // object before it; a key added later would miss the registration. With an empty key the
    // object's name serves instead: AddCamera("a") is found by Get("a").
    MirelCamera* AddCamera(const std::string& name, const std::string& key = {}) {
        objects.push_back(SceneObject::Create(name));
        SceneObject& obj = *objects.back();
        if (!key.empty()) {
            obj.AddComponent<MirelFramework::MirelKey>()->key = key;
        }
        obj.AddComponent<engine::Camera>();
        return obj.AddComponent<MirelCamera>();
    }
    // The scaler goes on before the MirelCanvas because registering can change it at once: after
    // Config, an accepted canvas already has its new scale mode when this returns.
    MirelCanvas* AddCanvas(const std::string& name) {
        objects.push_back(SceneObject::Create(name));
        SceneObject& obj = *objects.back();
        obj.AddComponent<engine::ui::Canvas>();
        obj.AddComponent<engine::ui::CanvasScaler>();
        return obj.AddComponent<MirelCanvas>();
    }
    // Owns the objects, since the helpers hand out raw component pointers. The newest object is at
    // the back, which the destroy test relies on.
    std::vector<std::shared_ptr<SceneObject>> objects;
};

TEST_F(CameraCanvasTest, ConfigGivesCanvasSizeAndMatchFromTheScreenAspect) {
    struct Case {
        int w;
        int h;
        glm::vec2 design;
        glm::vec2 size;
        int match;
    };
    // The matched side keeps its design length and the other follows the screen's aspect: 640 *
    // 2400 / 1080 = 1422.22 when the width is matched, 1136 * 1536 / 2048 = 852 when the height
    // is.
    const Case cases[] = {
        {640, 1136, {640, 1136}, {640, 1136}, 1},        // equal aspect: match height, the design size
        {1080, 2400, {640, 1136}, {640, 1422.2222f}, 0}, // taller: match width
        {1536, 2048, {640, 1136}, {852, 1136}, 1},       // wider
    };
    for (const Case& c : cases) {
        StartHost(c.w, c.h);
        EXPECT_EQ(canvas->CanvasSize(), glm::vec2(0.0f)); // nothing until Config
        canvas->Config(c.design);
        EXPECT_NEAR(canvas->CanvasSize().x, c.size.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->CanvasSize().y, c.size.y, 1e-3f) << c.w << "x" << c.h;
        EXPECT_EQ(canvas->MatchWidthOrHeight(), c.match) << c.w << "x" << c.h;
        StopHost();
    }
}

TEST_F(CameraCanvasTest, CapturesTheScreenOnceAndReplaysAttachedCamerasInOrder) {
    StartHost(1080, 2400, {0, 80, 1080, 2240});
    EXPECT_TRUE(log.Contains("[d] [CameraManager] [ScreenSize] (1080.00, 2400.00)"));
    EXPECT_TRUE(
        log.Contains("[d] [CameraManager] [SafeArea] (x:0.00, y:80.00, width:1080.00, height:2240.00)"));
    // Changing the screen after the start shows that the manager answers from what it captured
    // then, still 1080 x 2400.
    engine::Screen::SetSize(10, 10);
    EXPECT_EQ(camera->SreenSize(), glm::vec2(1080.0f, 2400.0f));

    MirelCamera* a = AddCamera("a");
    AddCamera("b");
    AddCamera("c");
    EXPECT_TRUE(log.Contains("[d] [CameraManager] [b] Registed"));
    std::vector<std::string> seen;
    // Setting the callback replays the cameras already registered before the call returns; from
    // then on a new registration invokes it directly, which appends "d".
    camera->OnCameraAttached([&](MirelCamera* cam) { seen.push_back(cam->Owner().Name()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    AddCamera("d");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "d"}));
    // Null clears the callback, so adding "e" leaves the list at four names.
    camera->OnCameraAttached(nullptr);
    AddCamera("e");
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(a->Camera(), a->Owner().GetComponent<engine::Camera>());
    camera->UnRegister(a);
    EXPECT_TRUE(log.Contains("[d] [CameraManager] [a] UnRegisted"));
    EXPECT_EQ(camera->Get("a"), nullptr);
}

TEST_F(CameraCanvasTest, DuplicateKeysKeepTheFirstEntry) {
    StartHost(1080, 1920);
    canvas->Config({540, 960}); // the screen's shape: match height
    int attached = 0;
    camera->OnCameraAttached([&](MirelCamera*) { ++attached; });
    MirelCamera* first = AddCamera("cam", "main");
    // The clash is on the key, not on the object name. The refused camera logs an assert and does
    // not reach the attach callback, so the count stays at 1.
    MirelCamera* second = AddCamera("other", "main");
    EXPECT_EQ(log.Count(LogKind::Assert, "[MirelCameraManager] MirelCamera with main is already registed"),
              1u);
    EXPECT_EQ(camera->Get("main"), first);
    EXPECT_EQ(attached, 1);
    camera->UnRegister(second); // holds another live camera: stays
    EXPECT_EQ(camera->Get("main"), first);

    MirelCanvas* ui = AddCanvas("ui");
    // The first canvas was scaled on registering: 540 / 960 equals 1080 / 1920, hence match 1.
    // This one is refused, so its scaler keeps the default mode.
    MirelCanvas* late = AddCanvas("ui");
    EXPECT_EQ(log.Count(LogKind::Assert, "[MirelCanvasManager] MirelCanvas with ui is already registed"), 1u);
    EXPECT_EQ(canvas->Get("ui"), ui);
    EXPECT_EQ(ui->Scaler()->uiScaleMode, engine::ui::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(ui->Scaler()->matchWidthOrHeight, 1.0f);
    EXPECT_EQ(late->Scaler()->uiScaleMode, engine::ui::ScaleMode::ConstantPixelSize); // not resized
}

TEST_F(CameraCanvasTest, DestroyedEntryCountsAsAbsentAndALateUnregisterKeepsTheNewOne) {
    StartHost(1080, 1920);
    MirelCamera* old = AddCamera("main");
    // AddCamera adds the MirelCamera last, so back() is that component. Without this reference,
    // old could dangle by the time it is passed to UnRegister.
    std::shared_ptr<engine::Component> keepOld = old->Owner().Components().back(); // outlive the destroy
    engine::DestroyImmediate(objects.back().get());
    EXPECT_EQ(camera->Get("main"), nullptr);
    MirelCamera* fresh = AddCamera("main");
    EXPECT_EQ(log.Count(LogKind::Assert, "already registed"), 0u);
    EXPECT_EQ(camera->Get("main"), fresh);
    // The key belongs to fresh by now. Unregistering has to compare the camera as well as the key,
    // or this late call would remove the live entry.
    camera->UnRegister(old);
    EXPECT_EQ(camera->Get("main"), fresh);

    MirelCanvas* oldCanvas = AddCanvas("ui");
    engine::DestroyImmediate(objects.back().get());
    MirelCanvas* freshCanvas = AddCanvas("ui");
    EXPECT_NE(oldCanvas, nullptr);
    EXPECT_EQ(canvas->Get("ui"), freshCanvas);
    EXPECT_EQ(log.Count(LogKind::Assert, "already registed"), 0u);
}

TEST_F(CameraCanvasTest, SafeAreaAdapterFitsTheSafeAreaAndIgnoreSafeAreaReachesBackOut) {
    struct Case {
        engine::Rect safe;
        float bottom; // expected lower offset in canvas units
        float ld;     // expected LDOffset.y and RUOffset.y
    };
    // 1080 x 2400 with the default design: canvas (640, 1422.22).
    const Case cases[] = {{{0, 0, 1080, 2400}, 0.0f, 0.0f}, {{0, 80, 1080, 2240}, 47.4074f, 0.0357143f}};
    // In the second case both insets are 80 pixels, as 2400 - 80 - 2240 = 80 at the top. One pixel
    // is 640 / 1080 canvas units, which gives 47.4074.
    for (const Case& c : cases) {
        StartHost(1080, 2400, c.safe);
        canvas->Config(canvas->DesignSize());
        auto root = SceneObject::Create("canvas");
        root->AddComponent<engine::ui::RectTransform>()->SetSizeDelta(canvas->CanvasSize());
        auto panel = SceneObject::Create("panel", root.get());
        auto* rect = panel->AddComponent<engine::ui::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        auto* adapter = panel->AddComponent<MirelFramework::SafeAreaAdapter>();
        // Being a child of the panel, the background has anchors that are fractions of the inset
        // panel. The panel is 1422.22 - 2 * 47.4074 = 1327.41 high and 47.4074 / 1327.41 =
        // 0.0357143, so anchors of -0.0357 and 1.0357 reach the full canvas again.
        auto full = SceneObject::Create("background", panel.get());
        auto* fullRect = full->AddComponent<engine::ui::RectTransform>();
        full->AddComponent<MirelFramework::IgnoreSafeArea>();
        player.Step();

        EXPECT_NEAR(rect->OffsetMin().y, c.bottom, 1e-3f);
        EXPECT_NEAR(rect->OffsetMax().y, -c.bottom, 1e-3f);
        EXPECT_EQ(rect->OffsetMin().x, 0.0f);
        EXPECT_NEAR(adapter->LDOffset.y, c.ld, 1e-5f);
        EXPECT_NEAR(adapter->RUOffset.y, c.ld, 1e-5f);
        EXPECT_NEAR(fullRect->AnchorMin().y, -c.ld, 1e-5f);
        EXPECT_NEAR(fullRect->AnchorMax().y, 1.0f + c.ld, 1e-5f);
        EXPECT_EQ(fullRect->AnchorMin().x, 0.0f);
        EXPECT_EQ(fullRect->AnchorMax().x, 1.0f);
        StopHost();
    }
}

TEST_F(CameraCanvasTest, SafeAreaAdapterBeforeConfigWarnsAndLeavesZeroOffsets) {
    StartHost(1080, 2400, {0, 80, 1080, 2240});
    auto panel = SceneObject::Create("panel");
    auto* rect = panel->AddComponent<engine::ui::RectTransform>();
    // A non-zero start makes the zeros below prove that the adapter wrote the offsets.
    rect->SetOffsetMin({5, 5});
    auto* adapter = panel->AddComponent<MirelFramework::SafeAreaAdapter>();
    EXPECT_TRUE(log.Contains(LogKind::Warning, "[SafeAreaAdapter]"));
    EXPECT_EQ(rect->OffsetMin(), glm::vec2(0.0f));
    EXPECT_EQ(rect->OffsetMax(), glm::vec2(0.0f));
    EXPECT_EQ(adapter->LDOffset, glm::vec2(0.0f));
    EXPECT_EQ(adapter->RUOffset, glm::vec2(0.0f));
}

} // namespace
