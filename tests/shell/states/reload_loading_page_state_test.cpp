// The reload road's loading page: a new view under the loader's canvas, laid out for the screen,
// without a load step and with its progress area hidden.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "platform/ui/canvas.h"
#include "presentation/ui/ui_util.h"
#include "shell/game_loader.h"
#include "shell/loading/loading_page.h"
#include "tests/shell/states/patch_fixture.h"

namespace {

using NibGame::GameLoadState;
using NibGame::UIUtil;

const char* const kView = R"({"name": "LoadingPageView",
    "components": [{"type": "LoadingPage", "fields": {"progressAreaPath": "progress", "msgPath": "msg"}}],
    "children": [{"name": "msg", "components": [{"type": "RichTextLabel"}]},
                 {"name": "progress", "active": false}]})";

class ReloadLoadingPageTest : public patchtest::PatchHostTest {
public:
    ~ReloadLoadingPageTest() override {
        if (loaderObject) {
            engine::DestroyImmediate(loaderObject.get());
        }
        if (canvasObject) {
            engine::DestroyImmediate(canvasObject.get());
        }
    }

    std::shared_ptr<engine::SceneObject> canvasObject;
    std::shared_ptr<engine::SceneObject> loaderObject;
};

TEST_F(ReloadLoadingPageTest, ShowsANewViewUnderTheLoadersCanvasAndGoesOnToTheManifest) {
    extraAssets = {{"Modules/OutSide/LoadingUI/LoadingPageView.prefab", kView}};
    StartPatchHost();
    // Without a context the screen values stay as they are; these stand for a measured screen.
    UIUtil::CanvasSize = {940.0f, 1900.0f};
    UIUtil::MatchWidthOrHeight = 1;
    canvasObject = engine::SceneObject::Create("canvas");
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    // An inactive loader: only its scene fields are read.
    loaderObject = engine::SceneObject::Create("loader");
    loaderObject->SetActive(false);
    auto* loader = loaderObject->AddComponent<NibGame::GameLoader>();
    loader->canvas = canvas;
    context->Loader = loader;

    StartMachine(GameLoadState::ReloadLoadingPage);
    NibGame::LoadingPage* page = NibGame::LoadingPage::Instance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Owner().Parent(), canvasObject.get());
    EXPECT_FALSE(page->IsShowArea());
    EXPECT_EQ(scaler->referenceResolution, UIUtil::CanvasSize);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
    EXPECT_TRUE(Entered("ReloadManifest"));
    // The page itself reports no load step; the only one is the script start's.
    EXPECT_EQ(Sdk().LoadSteps(), (std::vector<std::string>{"17"}));
    EXPECT_EQ(EntryVersion(), "v1");
}

} // namespace
