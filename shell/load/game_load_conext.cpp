/*
 * Chooses on each call where the load states' modules come from: the application context if Mirel
 * is set, otherwise the default host. Nothing is cached, so setting Mirel later redirects the
 * following calls.
 */
#include "shell/load/game_load_conext.h"

#include "framework/http/imirel_http.h"
#include "framework/res/imirel_res.h"
#include "framework/tick/imirel_tick.h"
#include "shell/default_host_module.h"
#include "shell/loading/loading_page.h"
#include "shell/mirel_nib.h"

namespace NibGame {

LoadingPage* GameLoadConext::LoadingPage() const {
    // The namespace is spelled out because inside this class LoadingPage names the method.
    return NibGame::LoadingPage::Instance();
}

MirelFramework::IMirelHttp* GameLoadConext::Http() const {
    return Mirel != nullptr ? Mirel->Http() : DefaultHostModule<MirelFramework::IMirelHttp>();
}

MirelFramework::IMirelTick* GameLoadConext::TickMng() const {
    return Mirel != nullptr ? Mirel->TickMng() : DefaultHostModule<MirelFramework::IMirelTick>();
}

MirelFramework::IMirelRes* GameLoadConext::Res() const {
    return Mirel != nullptr ? Mirel->Res() : DefaultHostModule<MirelFramework::IMirelRes>();
}

} // namespace NibGame
