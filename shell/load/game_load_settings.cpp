/*
 * Loads the start-up settings from their data asset on demand and shares one read-only object
 * among callers. A failed load yields fresh defaults that are not kept, so each later call tries
 * again.
 */
#include "shell/load/game_load_settings.h"

#include "framework/log/flog.h"
#include "framework/res/asset_handle.h"
#include "framework/res/imirel_res.h"
#include "platform/assets/asset_objects.h"
#include "platform/engine/process_state.h"
#include "platform/engine/ref.h"
#include "shell/default_host_module.h"
#include "shell/mirel_nib.h"

namespace NibGame {

namespace {

struct Kept {
    std::shared_ptr<const GameLoadSettings> settings;
    // The asset the settings were read from; once it is gone the next read loads again.
    engine::Ref<engine::Object> asset;
};

Kept& Cache() {
    static Kept kept;
    return kept;
}

MirelFramework::IMirelRes* ResModule() {
    return MirelNib::Instance != nullptr ? MirelNib::Instance->Res()
                                         : DefaultHostModule<MirelFramework::IMirelRes>();
}

std::shared_ptr<const GameLoadSettings> Defaults(const std::string& why) {
    FLog::E("[GameLoadSettings] " + why + "; using default settings");
    return std::make_shared<const GameLoadSettings>();
}

} // namespace

std::shared_ptr<const GameLoadSettings> GameLoadSettings::Instance() {
    Kept& kept = Cache();
    // Both are needed: the settings object outlives its asset, so the asset reference tells when
    // to reload.
    if (kept.settings && kept.asset) {
        return kept.settings;
    }
    // Cleared before loading, so that a failure below leaves nothing stale behind.
    kept = {};
    MirelFramework::IMirelRes* res = ResModule();
    if (res == nullptr) {
        return Defaults(std::string("no resource module to load ") + AssetPath);
    }
    const auto handle = res->LoadAsset(AssetPath, MirelFramework::AssetLoadType::Main);
    handle->LoadSync();
    const std::shared_ptr<engine::Object> object = handle->AssetObject();
    // The cast gives null both for a failed load and for an asset of another type, so one check
    // covers both.
    const auto* data = dynamic_cast<const assets::DataAsset*>(object.get());
    if (data == nullptr) {
        return Defaults(std::string("cannot load ") + AssetPath);
    }
    auto settings = std::make_shared<GameLoadSettings>();
    if (!data->Read(*settings)) {
        return Defaults(std::string(AssetPath) + " is not a settings object");
    }
    // Stored only after a successful read. Callers still holding an earlier pointer keep that
    // object alive with its old values.
    kept.settings = std::move(settings);
    kept.asset = engine::Ref<engine::Object>(object);
    return kept.settings;
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] { Cache() = {}; })

} // namespace NibGame
