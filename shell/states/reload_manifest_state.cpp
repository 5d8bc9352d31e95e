/*
 * OnEnter starts the version switch and OnUpdate polls it until it is done. Both pass failures to
 * Fail, so the machine leaves this state in either case.
 */
#include "shell/states/reload_manifest_state.h"

#include <exception>
#include <string>

#include "framework/log/flog.h"
#include "platform/assets/patch_operations.h"
#include "shell/res/nib_package_manager.h"

namespace NibGame {

void ReloadManifestState::OnEnter() {
    // Drops an operation left from an earlier entry, so that OnUpdate has nothing to poll when the
    // steps below fail.
    _operation.reset();
    Res::PreloadPackage& preload = Res::NibPackageManager::GetPreloadPackage();
    if (preload.Version().empty()) {
        Fail(kNoPreloadVersion);
        return;
    }
    try {
        _operation = preload.FlushVersionFile();
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

void ReloadManifestState::OnUpdate(float dt) {
    (void)dt;
    if (!_operation || !_operation->IsDone()) {
        return;
    }
    if (!_operation->Succeeded()) {
        Fail(_operation->Error());
        return;
    }
    Goto(GameLoadState::ResReload);
}

void ReloadManifestState::Fail(const std::string& error) {
    FLog::W("[Updating] [State.UpdateManifest] " + error + " ");
    Goto(GameLoadState::StartJS);
}

} // namespace NibGame
