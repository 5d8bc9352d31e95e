/*
 * Unloads, resets the language table and moves on within one OnEnter call; a missing resource
 * module is logged and does not hold up the other two steps.
 */
#include "shell/states/res_reload_state.h"

#include "framework/log/flog.h"
#include "framework/res/imirel_res.h"
#include "shell/i18n/i18n_manager.h"

namespace NibGame {

void ResReloadState::OnEnter() {
    if (MirelFramework::IMirelRes* res = context().Res()) {
        res->SoftUnloadAllAssets();
    } else {
        FLog::E("[ResReload] there is no resource module to unload");
    }
    I18n::I18nManager::Reset();
    Goto(GameLoadState::StartJS);
}

} // namespace NibGame
