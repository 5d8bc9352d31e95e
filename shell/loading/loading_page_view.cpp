/*
 * Builds the loading page in one synchronous pass: load the template through the resource module,
 * instantiate it, then look up the page component on the copy. Each check that fails logs its own
 * message and yields null, so the caller has a single result to test. The canvas helper stands
 * apart from that path and only copies measured layout values into a scaler.
 */
#include "shell/loading/loading_page_view.h"

#include <memory>
#include <string>

#include "framework/log/flog.h"
#include "framework/res/asset_handle.h"
#include "framework/res/imirel_res.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas.h"
#include "presentation/ui/ui_util.h"
#include "shell/loading/loading_page.h"

namespace NibGame {

LoadingPage* LoadLoadingPageView(MirelFramework::IMirelRes* res, engine::SceneObject* parent) {
    const std::string path = kLoadingPageViewPath;
    if (res == nullptr) {
        FLog::E("[LoadingPage] cannot load " + path + ": there is no resource module");
        return nullptr;
    }
    LoadingPage::RegisterTemplateComponents(); // before the template is built from its text
    auto handle = res->LoadAsset(path, MirelFramework::AssetLoadType::Main);
    handle->LoadSync();
    // An empty asset and an asset of another type both come out of the cast as null, so one test
    // covers both.
    auto view = std::dynamic_pointer_cast<engine::SceneObject>(handle->AssetObject());
    if (view == nullptr) {
        FLog::E("[LoadingPage] no LoadingPageView template at " + path);
        return nullptr;
    }
    auto instance = engine::Instantiate(*view, parent, false);
    auto* page = instance->GetComponent<LoadingPage>();
    if (page == nullptr) {
        FLog::E("[LoadingPage] the template at " + path + " has no LoadingPage");
        // Without this the instantiated copy would stay under parent with no page to drive it.
        engine::DestroyImmediate(instance.get());
        return nullptr;
    }
    return page;
}

void FitCanvasScaler(engine::ui::Canvas& canvas) {
    if (auto* scaler = canvas.Owner().GetComponent<engine::ui::CanvasScaler>()) {
        scaler->referenceResolution = UIUtil::CanvasSize;
        scaler->matchWidthOrHeight = static_cast<float>(UIUtil::MatchWidthOrHeight);
    }
}

} // namespace NibGame
