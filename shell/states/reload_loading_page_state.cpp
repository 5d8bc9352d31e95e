/*
 * Runs wholly in OnEnter: both branches reach the move to ReloadManifest, so a missing canvas
 * costs the player the page but does not stop the reload.
 */
#include "shell/states/reload_loading_page_state.h"

#include "framework/log/flog.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas.h"
#include "presentation/ui/ui_util.h"
#include "shell/game_loader.h"
#include "shell/loading/loading_page_view.h"

namespace NibGame {

void ReloadLoadingPageState::OnEnter() {
    UIUtil::Init();
    GameLoader* loader = context().Loader.Get();
    // A missing loader also ends as null here, so the one check below covers both cases.
    engine::ui::Canvas* canvas = loader != nullptr ? loader->canvas.Get() : nullptr;
    if (canvas == nullptr) {
        FLog::E("[ReloadLoadingPage] the loader has no canvas; the loading page is not shown");
    } else {
        FitCanvasScaler(*canvas);
        LoadLoadingPageView(context().Res(), &canvas->Owner());
    }
    Goto(GameLoadState::ReloadManifest);
}

} // namespace NibGame
