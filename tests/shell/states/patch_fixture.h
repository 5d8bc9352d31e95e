#pragma once
// Test fixture for the patch and script-start states: the load host with a script engine, an
// installed package (version 1.0.0, packed at 5) whose "game.mjs" returns { version: "v1" }, and a
// loopback update server holding version 2.0.0 (packed at 9) whose script returns { version: "v2" }.
// The server can hold back or refuse the bundle files; a loading-page view records its messages.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/in_game_debug_command_support.h"
#include "framework/host/mirel_env.h"
#include "framework/http/default_http.h"
#include "framework/res/yoo_asset_res.h"
#include "framework/script/ijs_engine.h"
#include "framework/script/js_engine.h"
#include "framework/tick/default_tick.h"
#include "platform/assets/pack_content.h"
#include "platform/engine/file_io.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text.h"
#include "sdk/api/sdk_client_factory.h"
#include "shell/i18n/i18n_manager.h"
#include "shell/loading/loading_page.h"
#include "shell/net/http_nib_data_processor.h"
#include "shell/res/nib_package_manager.h"
#include "shell/states/reload_loading_page_state.h"
#include "shell/states/reload_manifest_state.h"
#include "shell/states/res_reload_state.h"
#include "shell/states/start_js_state.h"
#include "shell/states/updating_state.h"
#include "tests/support/net/http_test_server.h"
#include "tests/support/shell/load_host.h"

namespace patchtest {

// The fake platform client that also records crash reports as "message|stack|type".
class CrashRecordingSdkClient : public loadtest::FakeSdkClient {
public:
    using FakeSdkClient::FakeSdkClient;
    std::vector<std::string> crashes;
    void SaveCrashInfo(const std::string& msg, const std::string& stack, const std::string& type) override {
        crashes.push_back(msg + "|" + stack + "|" + type);
    }
};

// Load settings with every patch load step set.
inline const char* kPatchSettings =
    R"({"dc_need_download": 13, "dc_patch_manifest_download": 14, "dc_bundle_downloaded": 15,)"
    R"( "dc_no_need_download": 16, "dc_start_js": 17, "progress_in_app": 0.25,)"
    R"( "patch_buildin_tags": "js", "breakpointResumeFileSize": 2})";

class PatchHostTest : public loadtest::LoadHostTest {
public:
    PatchHostTest() {
        WySdk::Api::SdkClientFactory::SetBuilderForTests([this] {
            auto client = std::make_shared<CrashRecordingSdkClient>(journal);
            sdk = client.get();
            crashSdk = client.get();
            return client;
        });
        server.Handle("GET", "/update/pc/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string file = req.matches[1];
            const bool bundle = file.find("PackageManifest") == std::string::npos;
            std::unique_lock lock(mutex_);
            if (bundle) {
                ++bundleRequests;
                // Bounded: a test that forgets to release the files still ends.
                released_.wait_for(lock, std::chrono::seconds(5), [this] { return !holdBundles; });
                if (failBundles) {
                    res.status = 500;
                    return;
                }
            }
            const auto bytes = engine::ReadFileBytes(dir / ("remote/DefaultPackage/" + file));
            if (!bytes) {
                res.status = 404;
                return;
            }
            res.set_content(*bytes, "application/octet-stream");
        });
        server.Start();
        MirelFramework::YooAssetSupport::UpdateHosts hosts;
        hosts.nonProduction = server.Url("");
        MirelFramework::YooAssetSupport::YooAssetRes::SetHosts(hosts);
        context->DebugPort = -1; // no debugger unless a test asks for one
    }
    ~PatchHostTest() override {
        ReleaseBundles();
        fsm.reset();
        if (view) {
            engine::DestroyImmediate(view.get());
        }
        if (env) {
            env->GetModule<MirelFramework::IMirelHttp>()->CancelAll();
            env->Shutdown();
            env.reset();
        }
        server.Stop();
    }

    // Packs the installed version and the server's next one, then starts the host with the tick,
    // HTTP, resource and script-engine modules; the package is initialised once this returns.
    void StartPatchHost() {
        WriteVersion("v1", 5, "streaming", "1.0.0");
        WriteVersion("v2", 9, "remote", "2.0.0");
        env = std::make_unique<MirelFramework::MirelEnv>("Mirel");
        env->AddModule<MirelFramework::IMirelTick>(std::make_shared<MirelFramework::DefaultTick>());
        auto http =
            env->AddModule<MirelFramework::IMirelHttp>(std::make_shared<MirelFramework::DefaultHttp>());
        http->RegisterDataProcessor("nib", std::make_shared<NibGame::HttpNibDataProcessor>());
        env->AddModule<MirelFramework::IMirelRes>(
            std::make_shared<MirelFramework::YooAssetSupport::YooAssetRes>(false, "1.0"));
        env->AddModule<MirelFramework::IJsEngine>(std::make_shared<MirelFramework::JsEngine>());
        env->Initialize(engine::SceneObject::Create("root").get());
        Frame();
        ASSERT_TRUE(env->GetModule<MirelFramework::IMirelRes>()->IsInited());
    }

    // Drops the host, the machine, the process state and the server's faults, so that a table's next
    // case starts like a new test.
    void RestartForNextCase() {
        ReleaseBundles();
        {
            const std::lock_guard lock(mutex_);
            failBundles = false;
        }
        fsm.reset();
        updating = std::make_shared<NibGame::UpdatingState>();
        startJs = std::make_shared<NibGame::StartJSState>();
        env->Shutdown();
        env.reset();
        RestartProcess();
        MirelFramework::YooAssetSupport::UpdateHosts hosts;
        hosts.nonProduction = server.Url("");
        MirelFramework::YooAssetSupport::YooAssetRes::SetHosts(hosts);
        std::filesystem::remove_all(dir / "data");
        context = std::make_shared<NibGame::GameLoadConext>();
        context->DebugPort = -1;
        log.Clear();
    }

    // An update result naming an urgent version created at a time.
    void OfferUrgent(const std::string& version, std::int64_t createTime) {
        NibGame::CheckUpdateResult result;
        result.retCode = 200;
        result.gUpdate.resVersion = "1.0.1";
        result.gUpdate.urgentResVersion = version;
        result.gUpdate.urgentPatchCreateTime = createTime;
        context->UpdateResult = result;
    }

    // Starts the machine in first, with the patch, reload and script-start states.
    void StartMachine(NibGame::GameLoadState first) {
        fsm = std::make_unique<NibGame::GameLoadFSM>(env.get(), context);
        fsm->Add(NibGame::GameLoadState::ReloadLoadingPage,
                 std::make_shared<NibGame::ReloadLoadingPageState>());
        fsm->Add(NibGame::GameLoadState::Updating, updating);
        fsm->Add(NibGame::GameLoadState::ReloadManifest, std::make_shared<NibGame::ReloadManifestState>());
        fsm->Add(NibGame::GameLoadState::ResReload, std::make_shared<NibGame::ResReloadState>());
        fsm->Add(NibGame::GameLoadState::StartJS, startJs);
        fsm->Start(first);
    }
    // Frames until the machine is complete (the scripts have started) or 6 s have passed.
    void RunToEnd() {
        RunUntil([this] {
            RecordMessage();
            return fsm->Status() == MirelFramework::FSMStatus::Complete;
        });
        ASSERT_EQ(fsm->Status(), MirelFramework::FSMStatus::Complete) << "the machine never ended";
    }

    // The "version" of the entry object main returned; empty without one.
    std::string EntryVersion() const {
        return startJs->Entry() ? startJs->Entry().Get<std::string>("version") : std::string();
    }
    // Whether the machine entered the state.
    bool Entered(const std::string& state) const {
        return log.Contains("[FSM] state=>[" + state + "] [Enter]");
    }

    // A woken loading-page view with a message line, its progress area shown.
    NibGame::LoadingPage& MakeView() {
        view = engine::SceneObject::Create("view");
        auto line = engine::SceneObject::Create("msg", view.get());
        msgLabel = line->AddComponent<engine::ui::RichTextLabel>();
        auto* page = view->AddComponent<NibGame::LoadingPage>();
        page->msg = msgLabel;
        page->ShowProgressArea(true);
        return *page;
    }
    // Keeps the view's message when it changed.
    void RecordMessage() {
        if (msgLabel != nullptr && (messages.empty() || messages.back() != msgLabel->text())) {
            messages.push_back(msgLabel->text());
        }
    }

    void ReleaseBundles() {
        {
            const std::lock_guard lock(mutex_);
            holdBundles = false;
        }
        released_.notify_all();
    }
    void HoldBundles() {
        const std::lock_guard lock(mutex_);
        holdBundles = true;
    }
    void FailBundles() {
        const std::lock_guard lock(mutex_);
        failBundles = true;
    }
    int BundleRequests() {
        const std::lock_guard lock(mutex_);
        return bundleRequests;
    }

    nibtest::HttpTestServer server;
    std::shared_ptr<NibGame::GameLoadConext> context = std::make_shared<NibGame::GameLoadConext>();
    std::shared_ptr<NibGame::UpdatingState> updating = std::make_shared<NibGame::UpdatingState>();
    std::shared_ptr<NibGame::StartJSState> startJs = std::make_shared<NibGame::StartJSState>();
    std::unique_ptr<NibGame::GameLoadFSM> fsm;
    CrashRecordingSdkClient* crashSdk = nullptr;
    std::shared_ptr<engine::SceneObject> view;
    engine::ui::RichTextLabel* msgLabel = nullptr;
    std::vector<std::string> messages;
    // More content of both versions: (path under "Assets/GameRes/", text).
    std::vector<std::pair<std::string, std::string>> extraAssets;

private:
    // Packs content whose script answers versionText into dir/<out> as version.
    void WriteVersion(const std::string& versionText, std::int64_t packTime, const std::string& out,
                      const std::string& version) {
        const std::string root = "src-" + version + "/Assets/GameRes/";
        dir.Write(root + "Js/game.mjs",
                  "export function main(nib) { return { version: \"" + versionText + "\" }; }");
        dir.Write(root + "Config/gameload_setting.asset", kPatchSettings);
        for (const auto& [path, text] : extraAssets) {
            dir.Write(root + path, text);
        }
        assets::PackOptions options;
        options.packTime = packTime;
        options.tags = {{"Assets/GameRes/Js", "js"}};
        assets::PackContent(dir / ("src-" + version + "/Assets"), dir / out, version, options);
    }
    std::mutex mutex_;
    std::condition_variable released_;
    bool holdBundles = false;
    bool failBundles = false;
    int bundleRequests = 0;
};

} // namespace patchtest
