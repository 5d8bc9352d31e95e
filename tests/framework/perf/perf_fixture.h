#pragma once
// A host "Mirel" with the performance module (and, on request, the script-engine module and a
// resource module serving scene-object templates), a settable wall clock, and the overlay's
// process-wide state reset around each test.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/host/mirel_base_module.h"
#include "framework/host/mirel_env.h"
#include "framework/perf/default_perf.h"
#include "framework/res/asset_handle.h"
#include "framework/res/asset_providers.h"
#include "framework/res/imirel_res.h"
#include "framework/script/js_engine.h"
#include "platform/engine/application.h"
#include "platform/engine/clipboard.h"
#include "platform/engine/display.h"
#include "platform/engine/frame_timing.h"
#include "platform/engine/time.h"
#include "platform/ui/imgui.h"
#include "tests/support/engine/stepped_player.h"

namespace perftest {

// Hands out a scene-object template that the test built.
class TemplateProvider final : public MirelFramework::BaseAssetProvider {
public:
    TemplateProvider(std::string path, std::shared_ptr<engine::SceneObject> object)
        : BaseAssetProvider(std::move(path), nullptr), object_(std::move(object)) {}

protected:
    void DoLoad(bool) override {
        if (!object_) {
            OnLoadFailed();
            return;
        }
        AssetObject = object_;
        OnLoadSuccess();
    }
    void DoUnload(std::shared_ptr<engine::Object>) override { AssetObject.reset(); }

private:
    std::shared_ptr<engine::SceneObject> object_;
};

// A resource module over a table of templates by path.
class TemplateRes : public MirelFramework::MirelBaseModule, public MirelFramework::IMirelRes {
public:
    std::map<std::string, std::shared_ptr<engine::SceneObject>> templates;

    std::string ModuleName() const override { return "TemplateRes"; }
    MirelFramework::ResMode Mode() const override { return MirelFramework::ResMode::HostPlay; }
    bool IsInited() const override { return true; }
    std::string GetResVersion(const std::string&) override { return "1"; }
    bool IsAssetExist(const std::string& path) override { return templates.count(path) != 0; }
    std::shared_ptr<MirelFramework::AssetHandle> LoadAsset(const std::string& path,
                                                           MirelFramework::AssetLoadType) override {
        auto it = templates.find(path);
        return MirelFramework::BaseAssetProvider::Make<TemplateProvider>(
                   path, it == templates.end() ? nullptr : it->second)
            .second;
    }
    std::shared_ptr<MirelFramework::AssetHandle> LoadAsset(const std::string& path, const std::type_info*,
                                                           MirelFramework::AssetLoadType type) override {
        return LoadAsset(path, type);
    }
    std::vector<std::shared_ptr<MirelFramework::AssetHandle>> GetAllHandles() override { return {}; }
    void RegisterInitializeSuccessCallback(std::function<void()> callback) override { callback(); }
    void ReleaseAsset(const std::string&) override {}
    void ForceUnloadAllAssets() override {}
    void SoftUnloadAllAssets() override {}
    void UnloadUnusedAssets() override {}
    std::shared_ptr<MirelFramework::AssetHandle> LoadRawFileAsset(const std::string& path) override {
        return LoadAsset(path, MirelFramework::AssetLoadType::Main);
    }
    void ClearAllCacheFiles() override {}
};

// Puts the clocks back on construction and destruction: the fixture drives the wall clock (the
// player's process reset takes care of the overlay's other state).
struct OverlayState {
    OverlayState() { engine::Clocks::ResetToDefaults(); }
    ~OverlayState() { engine::Clocks::ResetToDefaults(); }
};

class PerfTest : public nibtest::PlayerTest {
protected:
    // Builds the host; with withScripts the script-engine module joins it (before the performance
    // module, as in the game).
    void MakeHost(bool withScripts = false) {
        engine::Clocks::SetWallClock([this] { return wallNow; });
        env = std::make_unique<MirelFramework::MirelEnv>("Mirel");
        env->AddModule<MirelFramework::IMirelRes>(res);
        if (withScripts) {
            js = std::make_shared<MirelFramework::JsEngine>();
            env->AddModule<MirelFramework::IJsEngine>(js);
        }
        env->AddModule<MirelFramework::IMirelPerf>(perf);
        root = engine::SceneObject::Create("Mirel");
        env->Initialize(root.get());
    }
    void TearDown() override {
        if (js) {
            js->PurgeEnv();
        }
        env.reset();
        root.reset();
    }

    // One game frame: the host's modules, then the engine frame; the wall clock moves by ms.
    void Frame(std::int64_t ms = 16) {
        wallNow += std::chrono::milliseconds(ms);
        env->Update(static_cast<float>(ms) / 1000.0f);
        player.Step(static_cast<double>(ms) / 1000.0);
    }

    OverlayState state;
    // A wall-clock time well after the epoch (the counter reads 0 as "no frame yet").
    std::chrono::system_clock::time_point wallNow{std::chrono::milliseconds(1'700'000'000'000)};
    std::shared_ptr<TemplateRes> res = std::make_shared<TemplateRes>();
    std::shared_ptr<MirelFramework::JsEngine> js;
    std::shared_ptr<MirelFramework::DefaultPerf> perf = std::make_shared<MirelFramework::DefaultPerf>();
    std::unique_ptr<MirelFramework::MirelEnv> env;
    std::shared_ptr<engine::SceneObject> root;
};

} // namespace perftest
