// The loading-page view loaded from its template through the resource module, and as scripts see it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/host/mirel_env.h"
#include "framework/res/imirel_res.h"
#include "framework/res/yoo_asset_res.h"
#include "platform/assets/asset_system.h"
#include "platform/assets/pack_content.h"
#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"
#include "platform/engine/scene_object.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "shell/i18n/i18n_manager.h"
#include "shell/loading/loading_page.h"
#include "shell/loading/loading_page_view.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"

namespace {

using engine::LogKind;
using engine::SceneObject;
using MirelFramework::IMirelRes;
using MirelFramework::YooAssetSupport::YooAssetRes;
using NibGame::LoadingPage;

// A view shaped like the shipped one, with three cubes.
const char* const kView = R"({"name": "LoadingPageView",
    "components": [{"type": "LoadingPage", "fields": {"progressAreaPath": "progress",
        "cubePaths": ["progress/c0", "progress/c1", "progress/c2"], "msgPath": "msg",
        "defaultLoadingMsgPath": "defaultMsg"}}],
    "children": [{"name": "msg", "components": [{"type": "RichTextLabel"}]},
                 {"name": "defaultMsg", "components": [{"type": "RichTextLabel"}]},
                 {"name": "progress", "active": false,
                  "children": [{"name": "c0", "scale": [0, 0, 0]}, {"name": "c1", "scale": [0, 0, 0]},
                               {"name": "c2", "scale": [0, 0, 0]}]}]})";

class LoadingPageViewTest : public nibtest::PlayerTest {
protected:
    LoadingPageViewTest()
        : oldStreaming_(engine::Paths::StreamingAssetsPath()), oldData_(engine::Paths::PersistentDataPath()) {
        engine::Paths::SetStreamingAssetsPath(dir / "streaming");
        engine::Paths::SetPersistentDataPath(dir / "data");
    }
    ~LoadingPageViewTest() override {
        env.reset();
        engine::ResetProcessState();
        engine::Paths::SetStreamingAssetsPath(oldStreaming_);
        engine::Paths::SetPersistentDataPath(oldData_);
    }

    // Packs the given files (asset path -> text) and starts a host whose resource module is ready.
    IMirelRes& Ready(const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [path, text] : files) {
            dir.Write("src/" + path, text);
        }
        dir.Write("src/Assets/GameRes/Config/Other.json", "{}");
        assets::PackOptions options;
        options.packTime = 5;
        assets::PackContent(dir / "src/Assets", dir / "streaming", "1.0.0", options);
        env = std::make_unique<MirelFramework::MirelEnv>("res");
        env->AddModule<IMirelRes>(std::make_shared<YooAssetRes>(false, "1.0"));
        env->Initialize(SceneObject::Create("root").get());
        player.Step();
        IMirelRes& res = *env->GetModule<IMirelRes>();
        EXPECT_TRUE(res.IsInited());
        return res;
    }

    nibtest::TempDir dir;
    std::unique_ptr<MirelFramework::MirelEnv> env;

private:
    std::filesystem::path oldStreaming_;
    std::filesystem::path oldData_;
};

TEST_F(LoadingPageViewTest, LoadsTheTemplateUnderTheCanvasAsTheCurrentView) {
    IMirelRes& res = Ready({{NibGame::kLoadingPageViewPath, kView}});
    auto canvas = SceneObject::Create("canvas");
    canvas->GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    LoadingPage* page = NibGame::LoadLoadingPageView(&res, canvas.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(LoadingPage::Instance(), page);
    EXPECT_EQ(page->Owner().Name(), "LoadingPageView(Clone)");
    EXPECT_EQ(page->Owner().Parent(), canvas.get());
    EXPECT_EQ(page->Owner().GetTransform().LocalPosition(), glm::vec3(0.0f)); // local layout kept
    ASSERT_EQ(page->cubes.size(), 3u);
    EXPECT_EQ(page->cubes[2].Get(), page->Owner().Find("progress/c2"));
    ASSERT_TRUE(page->msg && page->defaultLoadingMsg && page->progressArea);
    EXPECT_TRUE(page->msg->Owner().IsChildOf(page->Owner())); // the copy's own children

    page->ShowProgressArea(true);
    EXPECT_TRUE(page->progressArea->ActiveSelf());
    int completions = 0;
    page->AddProgressCompleteListener([&] { ++completions; });
    page->SetProgress(1.0f);
    player.Step(0.025, 30);
    EXPECT_EQ(completions, 1);
}

TEST_F(LoadingPageViewTest, AMissingTemplateOrResourceModuleLogsAnErrorAndGivesNoView) {
    IMirelRes& res = Ready({{"Assets/GameRes/Modules/OutSide/LoadingUI/Other.prefab", kView}});
    auto canvas = SceneObject::Create("canvas");
    EXPECT_EQ(NibGame::LoadLoadingPageView(&res, canvas.get()), nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Error,
                             std::string("no LoadingPageView template at ") + NibGame::kLoadingPageViewPath));
    EXPECT_EQ(NibGame::LoadLoadingPageView(nullptr, canvas.get()), nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Error, "there is no resource module"));
    EXPECT_EQ(canvas->ChildCount(), 0u);
    EXPECT_EQ(LoadingPage::Instance(), nullptr);
}

TEST_F(LoadingPageViewTest, ATemplateWithoutTheViewComponentLeavesNothingBehind) {
    IMirelRes& res = Ready({{NibGame::kLoadingPageViewPath, R"({"name": "LoadingPageView"})"}});
    auto canvas = SceneObject::Create("canvas");
    EXPECT_EQ(NibGame::LoadLoadingPageView(&res, canvas.get()), nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Error, "has no LoadingPage"));
    EXPECT_EQ(canvas->ChildCount(), 0u);
}

class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

TEST_F(LoadingPageViewTest, ScriptsDriveTheCurrentView) {
    IMirelRes& res = Ready({{NibGame::kLoadingPageViewPath, kView}});
    auto canvas = SceneObject::Create("canvas");
    LoadingPage* page = NibGame::LoadLoadingPageView(&res, canvas.get());
    ASSERT_NE(page, nullptr);
    std::vector<std::string> errors;
    {
        script::Runtime runtime(std::make_shared<NoModules>());
        runtime.SetErrorHandler([&](const std::string& text) { errors.push_back(text); });
        runtime.Eval(R"js(
            globalThis.out = [];
            const page = NibGame.LoadingPage.Instance;
            page.AddProgressCompleteListener(() => out.push('done'));
            out.push(page.IsShowArea, page.cubes.length, page.progressArea.Name);
            page.ShowProgressArea(false);
            page.Progress = 0.5;
            out.push(page.Progress, page.TargetProgress, page.Msg === undefined);
            page.Msg = 'Downloading';
            page.Progress = 1;
            out.push(page.IsShowArea);
        )js",
                     "page.js");
        EXPECT_EQ(runtime.Eval<std::string>("out.join(',')", "out.js"),
                  "false,3,progress,0.5,0.5,true,done,false");
        EXPECT_TRUE(errors.empty()) << errors[0];
    }
    EXPECT_EQ(page->msg->text(), "Downloading");
    EXPECT_EQ(page->GetState(), LoadingPage::State::Complete);
}

} // namespace
