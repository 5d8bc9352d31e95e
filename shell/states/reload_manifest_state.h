#pragma once
// ReloadManifestState: the reload road's switch to the content version the scripts fetched with
// PreloadPackage.LoadManifest before asking for the reload. It makes that version the installed
// one and moves to ResReload; when the switch fails, or when the scripts fetched no version, it
// logs a warning and moves to StartJS on the installed content. Main thread only.

#include <memory>
#include <string>

#include "shell/load/base_game_load_state.h"

namespace assets {
class UpdatePackageManifestOperation;
}

namespace NibGame {

class ReloadManifestState : public BaseGameLoadState {
public:
    // The error text when the scripts fetched no version before the reload.
    static constexpr const char* kNoPreloadVersion = "no preload version: LoadManifest was not called";

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;

private:
    void Fail(const std::string& error);

    std::shared_ptr<assets::UpdatePackageManifestOperation> _operation;
};

} // namespace NibGame
