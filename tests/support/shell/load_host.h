#pragma once
// Test fixture for the load states: a default host "Mirel" with the tick, HTTP (with the "nib"
// processor) and resource modules over a packed package holding the load settings, a fake platform
// SDK client, the test's deployment secrets and build settings, and temporary data folders.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/host/mirel_env.h"
#include "framework/http/default_http.h"
#include "framework/pool/mirel_ref.h"
#include "framework/res/imirel_res.h"
#include "framework/res/yoo_asset_res.h"
#include "framework/tick/default_tick.h"
#include "platform/assets/asset_system.h"
#include "platform/assets/pack_content.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/prefs.h"
#include "platform/engine/process_state.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_object.h"
#include "platform/net/web_request.h"
#include "presentation/ui/ui_util.h"
#include "sdk/api/event_args/auth_pop_up_event_args.h"
#include "sdk/api/event_args/user_region_info_event_args.h"
#include "sdk/api/records/wy_auth_pop_up_info.h"
#include "sdk/api/sdk_client.h"
#include "sdk/api/sdk_client_factory.h"
#include "shell/config/config.h"
#include "shell/i18n/i18n_manager.h"
#include "shell/load/game_load_settings.h"
#include "shell/loading/loading_page.h"
#include "shell/net/http_nib_data_processor.h"
#include "shell/script/host_mem_cache.h"
#include "shell/sdk/sdk_manager.h"
#include "shell/states/check_update_state.h"
#include "shell/states/privacy_page_state.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"
#include "tests/support/framework/test_deployment.h"
#include "tests/support/sdk/stub_sdk_client.h"

namespace loadtest {

// One journal of what happened, in order: the fake SDK's calls and the log lines, for tests of order.
class Journal {
public:
    void Add(std::string line) {
        const std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> Lines() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A platform client that answers a fixed device id and platform and records what it was asked.
class FakeSdkClient : public nibtest::StubSdkClient {
public:
    explicit FakeSdkClient(Journal& journal) : journal_(journal) {}

    std::string deviceId = "device-id-0001";
    std::string platform = "gp_global";
    // The analytics events sent, as (event, fields).
    std::vector<std::pair<std::string, WySdk::Api::TextMap>> dcs;

    // The "load_step" fields of the "app_lifecycle" events, in order.
    std::vector<std::string> LoadSteps() const {
        std::vector<std::string> steps;
        for (const auto& [type, fields] : dcs) {
            if (type == "app_lifecycle" && fields.find("load_step") != fields.end()) {
                steps.push_back(fields.at("load_step"));
            }
        }
        return steps;
    }

    std::string GetDcPlatform() override {
        journal_.Add("sdk GetDcPlatform");
        return platform;
    }
    std::string GetDeviceUdid() override {
        journal_.Add("sdk GetDeviceUdid");
        return deviceId;
    }
    void SetConsent(bool agree, bool showPanel) override {
        journal_.Add(std::string("sdk SetConsent ") + (agree ? "true" : "false") + " " +
                     (showPanel ? "true" : "false"));
    }
    void DC(const std::string& type, const WySdk::Api::TextMap& fields) override {
        dcs.emplace_back(type, fields);
    }

    // The consent dialogs shown, in order.
    std::vector<WySdk::Api::WyAuthPopUpInfo> dialogs;
    // Run inside ShowAuthDialog and FetchUserRegionInfo when set (an answer delivered at once).
    std::function<void()> onShowAuthDialog;
    std::function<void()> onFetchUserRegionInfo;
    void ShowAuthDialog(const WySdk::Api::WyAuthPopUpInfo& info) override {
        journal_.Add("sdk ShowAuthDialog");
        dialogs.push_back(info);
        if (onShowAuthDialog) {
            onShowAuthDialog();
        }
    }
    void FetchUserRegionInfo(bool isRemote) override {
        journal_.Add(std::string("sdk FetchUserRegionInfo ") + (isRemote ? "true" : "false"));
        if (onFetchUserRegionInfo) {
            onFetchUserRegionInfo();
        }
    }

    // Raises the consent dialog's answer as the native side would.
    void AnswerConsent(std::int32_t states) {
        auto args = std::make_shared<WySdk::Api::AuthPopUpEventArgs>();
        args->States = states;
        OnAuthPopUpResultEvent.Raise(this, args);
    }
    // Raises a region answer as the native side would.
    void AnswerRegion(const WySdk::Api::UserRegionInfoEventArgs& answer) {
        OnFetchUserRegionInfoResultEvent.Raise(this,
                                               std::make_shared<WySdk::Api::UserRegionInfoEventArgs>(answer));
    }

private:
    Journal& journal_;
};

// The load settings the fixture packs: the consent dialog's keys and the content-defined load steps.
inline const char* kSettingsAsset = R"({"dc_check_patch_version": 12, "dc_no_need_download": 16,)"
                                    R"( "progress_in_app": 0.25, "patch_buildin_tags": "a,b",)"
                                    R"( "dc_loading_page_opened": 11, "dc_privacy_agree": 24,)"
                                    R"( "privacy_confirm_key": "k.confirm", "privacy_title_key": "k.title",)"
                                    R"( "agreementButtonTextKey": "k.agreement",)"
                                    R"( "privacyButtonTextKey": "k.policy"})";

class LoadHostTest : public codectest::DeploymentTest {
public:
    LoadHostTest()
        : oldStreaming_(engine::Paths::StreamingAssetsPath()), oldData_(engine::Paths::PersistentDataPath()) {
        engine::Paths::SetStreamingAssetsPath(dir / "streaming");
        engine::Paths::SetPersistentDataPath(dir / "data");
        UseApplicationFacts();
        WySdk::Api::SdkClientFactory::SetBuilderForTests([this] {
            auto client = std::make_shared<FakeSdkClient>(journal);
            sdk = client.get();
            return client;
        });
        UseSettings(false, "127.0.0.1:1");
    }
    ~LoadHostTest() override {
        if (env) {
            env->Shutdown();
            env.reset();
        }
        engine::ResetProcessState();
        WySdk::Api::SdkClientFactory::SetBuilderForTests(nullptr);
        engine::Paths::SetStreamingAssetsPath(oldStreaming_);
        engine::Paths::SetPersistentDataPath(oldData_);
    }

    // A new run of the program over the same folders: the process state is reset, then the
    // application facts and the build settings last written are read again.
    void RestartProcess() {
        engine::ResetProcessState();
        UseApplicationFacts();
        NibGame::Config::Init();
    }

    // Writes the build settings resource and reads it into Config.
    void UseSettings(bool noPatch, const std::string& host) {
        resources_.Write("setting.json", std::string(R"({"version": "1.0", "host": ")") + host +
                                             R"(", "isNoPatch": )" + (noPatch ? "true" : "false") +
                                             R"(, "isHttps": false})");
        engine::Resources::Rescan();
        NibGame::Config::Init();
    }

    // Packs a package (version 1.0.0) holding the load settings asset (none when settingsAsset is
    // empty) and the extra assets, and starts the host; unless ready is false, the package is
    // initialised once this returns (otherwise that takes the next frame).
    void StartHost(const std::string& settingsAsset = kSettingsAsset, bool ready = true) {
        dir.Write("src/Assets/GameRes/Config/Other.json", "{}");
        for (const auto& [path, text] : extraAssets) {
            dir.Write("src/" + path, text);
        }
        if (!settingsAsset.empty()) {
            dir.Write(std::string("src/") + NibGame::GameLoadSettings::AssetPath, settingsAsset);
        }
        assets::PackOptions options;
        options.packTime = 5;
        assets::PackContent(dir / "src/Assets", dir / "streaming", "1.0.0", options);
        env = std::make_unique<MirelFramework::MirelEnv>("Mirel");
        env->AddModule<MirelFramework::IMirelTick>(std::make_shared<MirelFramework::DefaultTick>());
        auto http =
            env->AddModule<MirelFramework::IMirelHttp>(std::make_shared<MirelFramework::DefaultHttp>());
        http->RegisterDataProcessor("nib", std::make_shared<NibGame::HttpNibDataProcessor>());
        env->AddModule<MirelFramework::IMirelRes>(
            std::make_shared<MirelFramework::YooAssetSupport::YooAssetRes>(false, "1.0"));
        env->Initialize(engine::SceneObject::Create("root").get());
        if (!ready) {
            return;
        }
        Frame();
        ASSERT_TRUE(env->GetModule<MirelFramework::IMirelRes>()->IsInited());
    }

    // One frame of the player and the host.
    void Frame() {
        player.Step();
        if (env) {
            env->Update(1.0f / 60.0f);
        }
    }
    // Runs frames until done() holds or 6 s of real time have passed (transfers run on a worker).
    void RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::yield();
        }
    }

    FakeSdkClient& Sdk() {
        WySdk::Api::SdkClient::Instance();
        return *sdk;
    }

    nibtest::SteppedPlayer player;
    engine::CaptureSink log;
    nibtest::TempDir dir;
    Journal journal;
    FakeSdkClient* sdk = nullptr;
    std::unique_ptr<MirelFramework::MirelEnv> env;
    // More assets (path under the package root, text) that StartHost packs.
    std::vector<std::pair<std::string, std::string>> extraAssets;

private:
    static void UseApplicationFacts() {
        engine::Application::SetVersion("9.8.7");
        engine::Application::SetIdentifier("com.nib.test");
    }

    std::filesystem::path oldStreaming_;
    std::filesystem::path oldData_;
};

} // namespace loadtest
