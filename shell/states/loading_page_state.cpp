/*
 * Replaces the splash with the loading page in a single entry and leaves at once. Loader, canvas,
 * page and splash are each tested before use, so a missing one does not keep the load from
 * reaching Privacy.
 */
#include "shell/states/loading_page_state.h"

#include "framework/log/flog.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas.h"
#include "presentation/ui/ui_util.h"
#include "shell/game_loader.h"
#include "shell/load/game_load_settings.h"
#include "shell/loading/loading_page.h"
#include "shell/loading/loading_page_view.h"
#include "shell/loading/splash_screen.h"
#include "shell/sdk/sdk_manager.h"

namespace NibGame {

void LoadingPageState::OnEnter() {
    SDKManager::DCLoadStep(10);
    UIUtil::Init();

    GameLoader* loader = context().Loader.Get();
    engine::ui::Canvas* canvas = loader != nullptr ? loader->canvas.Get() : nullptr;
    if (canvas == nullptr) {
        FLog::E("[LoadingPageState] the loader has no canvas; the loading page is shown without one");
    } else {
        // Fitted first, so the page is placed under a canvas that is already scaled.
        FitCanvasScaler(*canvas);
    }

    LoadLoadingPageView(context().Res(), canvas != nullptr ? &canvas->Owner() : nullptr);
    if (LoadingPage* page = context().LoadingPage()) {
        page->ShowProgressArea(true);
    }
    // Destroyed only after the view is loaded, so the splash stays until its replacement has been
    // set up.
    if (loader != nullptr && loader->splash) {
        engine::Destroy(&loader->splash->Owner());
    }
    Goto(GameLoadState::Privacy);
}

void LoadingPageState::OnExit() {
    SDKManager::DCLoadStep(GameLoadSettings::Instance()->dc_loading_page_opened);
}

} // namespace NibGame
