/*
 * Runs a script engine whose modules come from a table in memory, so a test decides their text and
 * can check the order in which they were asked for. A test fills the table with AddScript, calls
 * Init to start the runtime, then runs scripts. FakeRes answers existence checks from its table
 * and hands out TextProvider handles, and both write to the one calls log. Uncaught script errors
 * reach the errors list once Init has installed the handler. Set-up registers both modules before
 * the host is initialised, and teardown ends the script runtime before the host goes.
 */
#pragma once
// A host "Mirel" with a resource module over in-memory text assets and the script-engine module,
// engine resources in a temporary folder, and the uncaught script errors collected.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/host/mirel_base_module.h"
#include "framework/host/mirel_env.h"
#include "framework/res/asset_providers.h"
#include "framework/res/imirel_res.h"
#include "framework/script/js_engine.h"
#include "platform/engine/paths.h"
#include "platform/engine/resources.h"
#include "platform/script/binding.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"

namespace jstest {

// Loads a text asset from the fake resource module's table.
class TextProvider final : public MirelFramework::BaseAssetProvider {
public:
    TextProvider(std::string path, std::string text, std::vector<std::string>* calls)
        : BaseAssetProvider(std::move(path), nullptr), text_(std::move(text)), calls_(calls) {}

protected:
    // The asset is in place before OnLoadSuccess is called, so whatever that notifies can read it.
    // The flag is ignored: the load is finished when DoLoad returns.
    void DoLoad(bool) override {
        calls_->push_back("load " + AssetPath);
        AssetObject = std::make_shared<engine::TextAsset>(AssetName, text_);
        OnLoadSuccess();
    }
    void DoUnload(std::shared_ptr<engine::Object>) override { AssetObject.reset(); }

private:
    std::string text_;
    // Points at the log inside FakeRes, so a provider must not load once its FakeRes is gone.
    std::vector<std::string>* calls_;
};

// A resource module over a table of text assets; records what it is asked.
class FakeRes : public MirelFramework::MirelBaseModule, public MirelFramework::IMirelRes {
public:
    std::map<std::string, std::string> texts;
    std::vector<std::string> calls;

    std::string ModuleName() const override { return "FakeRes"; }
    MirelFramework::ResMode Mode() const override { return MirelFramework::ResMode::HostPlay; }
    bool IsInited() const override { return true; }
    std::string GetResVersion(const std::string&) override { return "1"; }
    bool IsAssetExist(const std::string& assetPath) override {
        // Logged before the lookup, so misses appear in the log too.
        calls.push_back("exists " + assetPath);
        return texts.count(assetPath) != 0;
    }
    std::shared_ptr<MirelFramework::AssetHandle> LoadAsset(const std::string& assetPath,
                                                           MirelFramework::AssetLoadType) override {
        // A new path gets an empty slot here, filled just below; later calls share that handle
        // until it is released or unloaded.
        auto& handle = handles[assetPath];
        if (!handle) {
            // The provider keeps its own copy of the text, so changing the table afterwards does
            // not alter a handle already made.
            handle =
                MirelFramework::BaseAssetProvider::Make<TextProvider>(assetPath, texts[assetPath], &calls)
                    .second;
        }
        return handle;
    }
    std::shared_ptr<MirelFramework::AssetHandle> LoadAsset(const std::string& assetPath,
                                                           const std::type_info*,
                                                           MirelFramework::AssetLoadType type) override {
        return LoadAsset(assetPath, type);
    }
    std::vector<std::shared_ptr<MirelFramework::AssetHandle>> GetAllHandles() override { return {}; }
    void RegisterInitializeSuccessCallback(std::function<void()> callback) override { callback(); }
    // The next LoadAsset for this path makes a new handle from the current text; holders of the
    // old one keep it alive.
    void ReleaseAsset(const std::string& assetPath) override { handles.erase(assetPath); }
    void ForceUnloadAllAssets() override { handles.clear(); }
    void SoftUnloadAllAssets() override { handles.clear(); }
    void UnloadUnusedAssets() override {}
    std::shared_ptr<MirelFramework::AssetHandle> LoadRawFileAsset(const std::string& assetPath) override {
        return LoadAsset(assetPath, MirelFramework::AssetLoadType::Main);
    }
    void ClearAllCacheFiles() override {}

    // Puts a module text at "Assets/GameRes/Js/" + path.
    void AddScript(const std::string& path, const std::string& text) {
        texts["Assets/GameRes/Js/" + path] = text;
    }

private:
    std::map<std::string, std::shared_ptr<MirelFramework::AssetHandle>> handles;
};

// No script runtime exists until a test calls Init, which leaves room to add scripts and resources
// first or to check how the engine behaves before it starts.
class JsEngineTest : public nibtest::PlayerTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(temp.Path() / "Resources");
        engine::Paths::SetResourcesPath(temp.Path() / "Resources");
        engine::Resources::Rescan();
        env = std::make_unique<MirelFramework::MirelEnv>("Mirel");
        res = std::make_shared<FakeRes>();
        env->AddModule<MirelFramework::IMirelRes>(res);
        js = std::make_shared<MirelFramework::JsEngine>();
        env->AddModule<MirelFramework::IJsEngine>(js);
        root = engine::SceneObject::Create("Mirel");
        // Comes after both AddModule calls: tests rely on the engine having its resource module
        // and its own scene object under this root from here on.
        env->Initialize(root.get());
    }
    void TearDown() override {
        // Ends the runtime while the modules and the error list its handler writes to are still
        // alive.
        js->PurgeEnv();
        env.reset();
        engine::Paths::SetResourcesPath({});
        engine::Resources::Rescan();
    }

    // InitEnv and collect the runtime's uncaught errors.
    void Init() {
        js->InitEnv();
        // Stops Init before the next line would use a null runtime; the calling test itself goes
        // on.
        ASSERT_NE(js->JsEnv(), nullptr);
        js->JsEnv()->SetErrorHandler([this](const std::string& text) { errors.push_back(text); });
    }
    // Writes an engine resource file (a built-in module when under "js-builtin/").
    void AddResource(const std::string& relative, const std::string& text) {
        temp.Write("Resources/" + relative, text);
        // SetUp scanned the folder before this file existed, so it is scanned again.
        engine::Resources::Rescan();
    }

    nibtest::TempDir temp;
    std::unique_ptr<MirelFramework::MirelEnv> env;
    std::shared_ptr<FakeRes> res;
    std::shared_ptr<MirelFramework::JsEngine> js;
    // Keeps the host's root alive, as the host is handed a raw pointer.
    std::shared_ptr<engine::SceneObject> root;
    std::vector<std::string> errors;
};

} // namespace jstest
