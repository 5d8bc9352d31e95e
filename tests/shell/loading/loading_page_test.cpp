#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/ui/ui_util.h"
#include "shell/i18n/i18n_manager.h"
#include "shell/i18n/lang_text_asset.h"
#include "shell/loading/loading_page.h"
#include "shell/loading/splash_screen.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::LogKind;
using engine::SceneObject;
using NibGame::LoadingPage;

class LoadingPageTest : public nibtest::PlayerTest {
protected:
    ~LoadingPageTest() override {
        for (auto& view : views) {
            if (view) {
                engine::DestroyImmediate(view.Get());
            }
        }
    }
    void SetUp() override {
        // The tween runner exists before any view, so every bounce first moves one frame after it starts.
        engine::tween::Tweens::NewSequence()->Kill();
    }

    // A woken view with n cubes at scale 0 under "progress", a message line and a default line, all
    // named by template paths; the progress area is shown or hidden and a listener counts calls.
    LoadingPage& MakeView(int n, bool showArea = true) {
        auto root = SceneObject::Create("view");
        root->SetActive(false);
        auto* page = root->AddComponent<LoadingPage>();
        auto area = SceneObject::Create("progress", root.get());
        for (int i = 0; i < n; ++i) {
            auto cube = SceneObject::Create("cube" + std::to_string(i), area.get());
            cube->GetTransform().SetLocalScale(glm::vec3(0.0f));
            page->cubePaths.push_back("progress/cube" + std::to_string(i));
        }
        SceneObject::Create("msg", root.get())->AddComponent<engine::ui::RichTextLabel>();
        SceneObject::Create("default", root.get())->AddComponent<engine::ui::RichTextLabel>();
        page->progressAreaPath = "progress";
        page->msgPath = "msg";
        page->defaultLoadingMsgPath = "default";
        root->SetActive(true);
        page->ShowProgressArea(showArea);
        page->AddProgressCompleteListener([this] { ++completions; });
        views.emplace_back(root);
        return *page;
    }
    SceneObject& Cube(int i) { return *views.back()->Find("progress/cube" + std::to_string(i)); }
    float CubeScale(int i) { return Cube(i).GetTransform().LocalScale().x; }
    // Steps frames until done() holds (at most limit frames); false when it never did.
    template <class F> bool StepUntil(F done, double dt = 0.025, int limit = 200) {
        for (int i = 0; i < limit && !done(); ++i) {
            player.Step(dt);
        }
        return done();
    }

    std::vector<engine::Ref<SceneObject>> views;
    int completions = 0;
};

TEST_F(LoadingPageTest, TenCubesAtProgress055BounceUpToCubeFourOnePerFrameAtLeast20msApart) {
    struct Case {
        double dt;
        double gap; // expected time between two starts
    };
    // Frame steps off the 0.02 s boundary: whole frames until the gap has passed.
    for (const Case c : {Case{0.025, 0.025}, Case{0.015, 0.03}, Case{0.007, 0.021}, Case{0.05, 0.05}}) {
        SCOPED_TRACE(c.dt);
        LoadingPage& page = MakeView(10);
        page.SetProgress(0.55f);
        EXPECT_FLOAT_EQ(page.TargetProgress(), 4.0f / 9.0f);
        std::vector<double> started; // game time at which each cube first moved
        for (int frame = 0; frame < 60; ++frame) {
            player.Step(c.dt);
            while (started.size() < 10 && CubeScale(static_cast<int>(started.size())) != 0.0f) {
                started.push_back(engine::Time::GameTime());
            }
        }
        ASSERT_EQ(started.size(), 5u);
        for (std::size_t i = 1; i < started.size(); ++i) {
            EXPECT_NEAR(started[i] - started[i - 1], c.gap, 1e-6) << "cube " << i;
        }
        for (int i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(CubeScale(i), 1.0f); // each bounce ends at scale 1
        }
        EXPECT_EQ(page.PlayingCount(), 0u);
        EXPECT_EQ(page.GetState(), LoadingPage::State::Progressing);
        engine::DestroyImmediate(&page.Owner());
    }
}

TEST_F(LoadingPageTest, LoweredProgressRevertsNoCubeAndHoldsUntilTheTargetPassesAgain) {
    LoadingPage& page = MakeView(10);
    page.SetProgress(0.55f);
    player.Step(0.025, 30);
    page.SetProgress(0.2f);
    player.Step(0.025, 30);
    EXPECT_FLOAT_EQ(page.TargetProgress(), 1.0f / 9.0f);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(CubeScale(i), i <= 4 ? 1.0f : 0.0f) << i;
    }
    page.SetProgress(0.7f); // target 6
    player.Step(0.025, 30);
    EXPECT_EQ(CubeScale(6), 1.0f);
    EXPECT_EQ(CubeScale(7), 0.0f);
}

TEST_F(LoadingPageTest, ShownAreaCompletesAfterTheLastCubesBounceAndOnlyOnce) {
    LoadingPage& page = MakeView(10);
    page.SetProgress(1.0f);
    EXPECT_EQ(page.GetState(), LoadingPage::State::Progressing);
    ASSERT_TRUE(StepUntil([&] { return CubeScale(9) != 0.0f; })); // the last bounce has begun
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(StepUntil([&] { return completions > 0; }));
    EXPECT_EQ(page.PlayingCount(), 0u);
    EXPECT_EQ(CubeScale(9), 1.0f);
    EXPECT_EQ(page.GetState(), LoadingPage::State::Complete);
    page.SetProgress(1.0f);
    player.Step(0.025, 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(LoadingPageTest, HiddenAreaCompletesAtOnceWhenTheProgressReachesTheEnd) {
    LoadingPage& page = MakeView(10, false);
    page.SetProgress(0.99f);
    EXPECT_EQ(completions, 0);
    page.SetProgress(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(page.GetState(), LoadingPage::State::Complete);
    page.SetProgress(1.0f);
    player.Step(0.025, 20);
    EXPECT_EQ(completions, 1);
}

TEST_F(LoadingPageTest, AListenerAddedAfterCompletionRunsAtOnceAndReplacesTheOldOne) {
    LoadingPage& page = MakeView(3, false);
    int later = 0;
    page.AddProgressCompleteListener([&] { ++later; }); // still progressing: not called
    EXPECT_EQ(later, 0);
    page.SetProgress(1.0f);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(completions, 0); // the first listener was replaced
    int last = 0;
    page.AddProgressCompleteListener([&] { ++last; });
    page.AddProgressCompleteListener(nullptr);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(later, 1);
}

TEST_F(LoadingPageTest, DestroyStopsTheBouncesWithoutTheirCallbacks) {
    LoadingPage& page = MakeView(10);
    page.SetProgress(1.0f);
    player.Step(0.025, 4);
    ASSERT_GT(page.PlayingCount(), 0u);
    // The cubes outlive the view here, so their scales show whether any bounce goes on.
    SceneObject* area = page.progressArea.Get();
    area->SetParent(nullptr);
    engine::Destroy(&page.Owner());
    player.Step(0.025); // the destroy happens at the end of this frame
    EXPECT_EQ(LoadingPage::Instance(), nullptr);
    std::vector<float> scales;
    for (std::size_t i = 0; i < area->ChildCount(); ++i) {
        scales.push_back(area->Child(i)->GetTransform().LocalScale().x);
    }
    player.Step(0.025, 20);
    EXPECT_EQ(engine::tween::Tweens::ActiveCount(), 0);
    for (std::size_t i = 0; i < area->ChildCount(); ++i) {
        EXPECT_EQ(area->Child(i)->GetTransform().LocalScale().x, scales[i]) << i;
    }
    EXPECT_EQ(completions, 0);
    engine::DestroyImmediate(area);
}

TEST_F(LoadingPageTest, InstanceIsTheLatestViewAndAnOlderViewsDestroyKeepsIt) {
    LoadingPage& first = MakeView(2);
    EXPECT_EQ(LoadingPage::Instance(), &first);
    LoadingPage& second = MakeView(2);
    EXPECT_EQ(LoadingPage::Instance(), &second);
    engine::DestroyImmediate(&first.Owner());
    EXPECT_EQ(LoadingPage::Instance(), &second);
    engine::DestroyImmediate(&second.Owner());
    EXPECT_EQ(LoadingPage::Instance(), nullptr);
}

TEST_F(LoadingPageTest, NoneOrOneOrTwoCubesNeitherDivideByZeroNorIndexPast) {
    struct Case {
        int cubes;
        bool shown;
        float progress;
        float targetProgress;
        bool complete; // after the frames have run
    };
    const Case cases[] = {
        {0, true, 0.5f, 0.0f, false}, {0, true, 1.0f, 1.0f, true},  {0, false, 0.5f, 0.0f, false},
        {0, false, 1.0f, 1.0f, true}, {1, true, 0.5f, 0.0f, false}, {1, true, 1.0f, 1.0f, true},
        {1, false, 1.0f, 1.0f, true}, {2, true, 0.9f, 0.0f, false}, {2, true, 1.0f, 1.0f, true},
        {2, true, NAN, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.cubes << " cubes, shown " << c.shown << ", progress " << c.progress);
        completions = 0;
        LoadingPage& page = MakeView(c.cubes, c.shown);
        page.SetProgress(c.progress);
        EXPECT_EQ(page.TargetProgress(), c.targetProgress);
        player.Step(0.025, 20);
        EXPECT_EQ(completions, c.complete ? 1 : 0);
        if (c.cubes == 1 && c.shown) {
            EXPECT_EQ(CubeScale(0), c.progress >= 1.0f ? 1.0f : 0.0f); // the one cube stands for the end
        }
        engine::DestroyImmediate(&page.Owner());
    }
}

TEST_F(LoadingPageTest, TheLocalisedLoadingTextShowsOnlyTheDefaultLine) {
    auto table = std::make_shared<NibGame::I18n::LangTextAsset>();
    table->items = {{"k.loading", "Loading..."}};
    NibGame::I18n::I18nManager::Load(table);
    LoadingPage& page = MakeView(2);
    ASSERT_TRUE(page.msg && page.defaultLoadingMsg);
    EXPECT_EQ(page.defaultLoadingMsg->text(), "Loading...");
    struct Case {
        std::string text;
        bool msgShown;
    };
    for (const Case& c :
         {Case{"Downloading 3/10", true}, Case{"Loading...", false}, Case{"k.loading", true}}) {
        page.SetMsg(c.text);
        EXPECT_EQ(page.msg->text(), c.text);
        EXPECT_EQ(page.msg->Owner().ActiveSelf(), c.msgShown) << c.text;
        EXPECT_EQ(page.defaultLoadingMsg->Owner().ActiveSelf(), !c.msgShown) << c.text;
    }
}

TEST_F(LoadingPageTest, WakingFitsTheBackgroundAndMissingPathsAreReported) {
    NibGame::UIUtil::ScreenSize = {1080.0f, 1920.0f};
    NibGame::UIUtil::CanvasSize = {940.0f, 1671.0f};
    auto root = SceneObject::Create("view");
    root->SetActive(false);
    auto* page = root->AddComponent<LoadingPage>();
    auto* bg = SceneObject::Create("bg", root.get())->AddComponent<engine::ui::RectTransform>();
    bg->SetSizeDelta({940.0f, 1000.0f});
    page->cubePaths = {"nowhere"};
    page->msgPath = "missing";
    root->SetActive(true);
    views.emplace_back(root);
    // The screen is relatively narrower than the background: it fills the canvas height.
    EXPECT_FLOAT_EQ(bg->GetTransform().LocalScale().y, 1.671f);
    EXPECT_TRUE(page->cubes.empty());
    EXPECT_TRUE(log.Contains("no cube at 'nowhere'"));
    EXPECT_TRUE(log.Contains("at 'missing'"));
    page->ShowProgressArea(true); // no progress area: only the flag changes
    EXPECT_TRUE(page->IsShowArea());
}

TEST_F(LoadingPageTest, SplashFillsTheUiCamerasViewHeight) {
    auto cameraObject = SceneObject::Create("uiCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 8.36f;
    auto splash = SceneObject::Create("splash");
    splash->SetActive(false);
    splash->AddComponent<NibGame::SplashScreen>()->uiCamera = camera;
    splash->SetActive(true);
    EXPECT_FLOAT_EQ(splash->GetTransform().LocalScale().x, 2.0f * 8.36f * 140.0f / 1672.0f);
    EXPECT_EQ(splash->GetTransform().LocalScale().x, splash->GetTransform().LocalScale().z);

    auto bare = SceneObject::Create("bare");
    bare->GetTransform().SetLocalScale(glm::vec3(3.0f));
    bare->AddComponent<NibGame::SplashScreen>();
    EXPECT_EQ(bare->GetTransform().LocalScale(), glm::vec3(3.0f));
    EXPECT_TRUE(log.Contains(LogKind::Warning, "[SplashScreen] no uiCamera"));
}

} // namespace
