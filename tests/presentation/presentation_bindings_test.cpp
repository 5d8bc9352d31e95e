/*
 * Script text is evaluated against a started host to show that bindings for screen layout,
 * cameras, actions and curves reach the same native objects as C++ does. SetUp starts the host,
 * stores its camera module and action holder in the static presentation context, and only then
 * creates the runtime. Scripts in one test share a global scope, so names declared by one Eval can
 * be used by the next. Null results show up as empty places in the joined strings, and the error
 * list must stay empty.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/scene_object.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "presentation/camera/mirel_camera.h"
#include "presentation/curve/anim_curve_manager.h"
#include "presentation/presentation_context.h"
#include "presentation/ui/ui_util.h"
#include "tests/support/presentation/host_fixture.h"

namespace {

using engine::SceneObject;
using MirelFramework::PresentationContext;

// What the application context will offer scripts; here only its camera module.
struct TestContext {};

// The camera module is looked up each time a script reads the property, not when the binding is
// registered.
NIB_SCRIPT_BINDINGS(RegisterPresentationTestBindings) {
    script::Class<TestContext>("Test.Context").StaticProperty("CameraMng", [] {
        return PresentationContext::CameraMng();
    });
}

class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

// A started host seen by the presentation kit, and a script runtime with its bindings.
class PresentationBindingsTest : public nibtest::HostTest {
protected:
    void SetUp() override {
        // The safe area starts at 80 and is 2240 high, which leaves 80 pixels at either end of the
        // 2400 high screen.
        StartHost(1080, 2400, {0, 80, 1080, 2240});
        PresentationContext::SetCameraMng(camera.get());
        PresentationContext::SetActionManagerHolder(holder.get());
        runtime = std::make_unique<script::Runtime>(std::make_shared<NoModules>());
        runtime->SetErrorHandler([this](const std::string& text) { errors.push_back(text); });
    }
    // The runtime is dropped while the host's modules, held by the base fixture, still exist.
    void TearDown() override { runtime.reset(); }

    template <class T> T Eval(const std::string& code) { return runtime->Eval<T>(code, "test.js"); }

    std::unique_ptr<script::Runtime> runtime;
    std::vector<std::string> errors;
};

TEST_F(PresentationBindingsTest, UIUtilInitFromAScriptGivesTheNativeValues) {
    // Init runs in this first script. The later checks rely on it and compare the script's view
    // with the native statics it filled.
    EXPECT_EQ(Eval<int>("NibGame.UIUtil.Init(); NibGame.UIUtil.MatchWidthOrHeight"),
              NibGame::UIUtil::MatchWidthOrHeight);
    EXPECT_FLOAT_EQ(Eval<float>("NibGame.UIUtil.CanvasSize.y"), NibGame::UIUtil::CanvasSize.y);
    EXPECT_FLOAT_EQ(Eval<float>("NibGame.UIUtil.CanvasSafeMargin.y"), NibGame::UIUtil::CanvasSafeMargin.y);
    EXPECT_EQ(Eval<std::string>("JSON.stringify(NibGame.UIUtil.SafeArea)"),
              R"({"x":0,"y":80,"width":1080,"height":2240})");
    EXPECT_EQ(Eval<std::string>("JSON.stringify(NibGame.UIUtil.DesignResolution)"), R"({"x":940,"y":1672})");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PresentationBindingsTest, ScriptsFindCamerasThroughTheCameraModule) {
    auto main = SceneObject::Create("main");
    main->AddComponent<engine::Camera>()->orthographicSize = 7;
    auto* mirelCamera = main->AddComponent<MirelFramework::MirelCamera>();
    // The camera was attached before the script subscribed, yet seen already holds its size 7, so
    // OnCameraAttached also reports cameras that are present. Get finds a camera by its object's
    // name, and the unknown name gives null, hence the empty second place.
    EXPECT_EQ(Eval<std::string>("const cams = Test.Context.CameraMng; let seen = [];"
                                "cams.OnCameraAttached(c => seen.push(c.Camera.orthographicSize));"
                                "[cams.Get('main').Camera.orthographicSize, cams.Get('none'), seen,"
                                " cams.SreenSize().y, cams.SafeArea().y].join(',')"),
              "7,,7,2400,80");
    // The script hands back the same native component, not a wrapper around a copy.
    EXPECT_EQ(Eval<MirelFramework::MirelCamera*>("cams.Get('main')"), mirelCamera);
    // A second camera reaches the script's attach callback.
    auto other = SceneObject::Create("other");
    // The size is set before the MirelCamera is added, because the script's callback reads it as
    // the camera is attached.
    other->AddComponent<engine::Camera>()->orthographicSize = 3;
    other->AddComponent<MirelFramework::MirelCamera>();
    EXPECT_EQ(Eval<std::string>("seen.join(',')"), "7,3");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PresentationBindingsTest, ScriptsRunActionsOnAnObject) {
    auto mover = SceneObject::Create("mover");
    // The script returns a function that C++ then calls with a native object. It starts a move of
    // 10 over 0.5 seconds followed by a callback, and returns true only if the action is running
    // and its state is not done.
    auto run = Eval<script::Function<bool(SceneObject*)>>(R"((target) => {
        const A = ZtKit.Actions;
        globalThis.calls = 0;
        globalThis.state = A.ZtActionExtension.RunAction(target, new A.ZtSequence([
            new A.ZtMoveBy(0.5, {x: 10, y: 0, z: 0}),
            new A.ZtCallFunc(() => { globalThis.calls++; })]));
        return A.ZtActionExtension.IsRunning(target) && !state.IsDone;
    })");
    EXPECT_TRUE(run(mover.get()));
    // Eight passes of 0.1 make 0.8 seconds, past the 0.5 second move. The position must still be
    // exactly 10, so the surplus time adds no distance.
    for (int i = 0; i < 8; ++i) {
        env->Update(0.1f);
    }
    EXPECT_EQ(mover->GetTransform().LocalPosition().x, 10.0f);
    // The callback ran once, and a finished state has let go of its target.
    EXPECT_EQ(Eval<std::string>("[calls, state.IsDone, state.Target === null].join(',')"), "1,true,true");
    // Running on a null target and asking for manager 2 both give null, which leaves the first two
    // places empty. An empty sequence throws, and the script catches it, so no error reaches the
    // handler.
    EXPECT_EQ(Eval<std::string>(R"(
        const A2 = ZtKit.Actions;
        let message = '';
        try { new A2.ZtSequence([]); } catch (e) { message = 'threw'; }
        [A2.ZtActionExtension.RunAction(null, new A2.ZtDelayTime(1)), A2.ZtActionExtension.GetManager(2),
         A2.ZtActionExtension.GetManager(0).Catalog,
         MirelFramework.MirelActionManagers.Instance.GetByCatalog(0) === A2.ZtActionExtension.GetManager(0),
         message].join(','))"),
              ",,0,true,threw");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PresentationBindingsTest, ScriptsEvaluateNamedCurves) {
    // Lookups go by object name through this tree: the root holds the family "ui", which holds the
    // curve "pop".
    auto root = SceneObject::Create("curves");
    auto family = SceneObject::Create("ui", root.get());
    family->AddComponent<MirelFramework::AnimCurveTemplate>();
    auto pop = SceneObject::Create("pop", family.get());
    pop->AddComponent<MirelFramework::AnimCurveData>()->m_curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    root->AddComponent<MirelFramework::AnimCurveManager>();
    // The line gives 0.25 at 0.25, then the multiplier comes before the addend: 0.25 * 2 + 0.5 =
    // 1. Adding first would give 1.5.
    EXPECT_FLOAT_EQ(
        Eval<float>("const pop = MirelFramework.AnimCurveManager.Current.GetTemplate('ui').getCurve('pop');"
                    "pop.m_mul = 2; pop.m_add = 0.5; pop.Evaluate(0.25)"),
        1.0f);
    // An unknown family comes back as null and raises no script error.
    EXPECT_TRUE(Eval<bool>("MirelFramework.AnimCurveManager.Current.GetTemplate('missing') === null"));
    EXPECT_TRUE(errors.empty());
}

} // namespace
