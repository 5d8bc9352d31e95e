#pragma once
// A fixture for localization tests: a default host "Mirel" whose resource module serves a package
// packed from the test's own files, a fresh preferences store, a fake SDK client that records the
// UI language it is given, and localization reset before and after.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/host/mirel_env.h"
#include "framework/host/mirel_envs.h"
#include "framework/res/yoo_asset_res.h"
#include "platform/assets/asset_system.h"
#include "platform/assets/pack_content.h"
#include "platform/engine/device.h"
#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"
#include "platform/engine/scene_object.h"
#include "sdk/api/sdk_client.h"
#include "sdk/api/sdk_client_factory.h"
#include "shell/i18n/i18n_manager.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"
#include "tests/support/sdk/stub_sdk_client.h"

namespace nibtest {

// Records the UI languages the facade hands on.
class LanguageSdkClient : public StubSdkClient {
public:
    std::string GetDcPlatform() override { return "gp_global"; }
    void SetDefaultLanguage(WySdk::Api::WYLocaleLanguageCode code) override { languages.push_back(code); }

    std::vector<WySdk::Api::WYLocaleLanguageCode> languages;
};

class I18nTest : public PlayerTest {
protected:
    using Texts = std::vector<std::pair<std::string, std::string>>;

    I18nTest()
        : oldStreaming_(engine::Paths::StreamingAssetsPath()), oldData_(engine::Paths::PersistentDataPath()) {
        engine::Paths::SetPersistentDataPath(dir / "data");
        std::filesystem::create_directories(dir / "data");
        engine::Device::SetLanguage(engine::SystemLanguage::English);
        WySdk::Api::SdkClientFactory::SetBuilderForTests([this] {
            sdk = std::make_shared<LanguageSdkClient>();
            return sdk;
        });
        dir.Write("src/Assets/GameRes/Config/placeholder.txt", "");
    }
    ~I18nTest() override {
        if (env) {
            env->Shutdown();
            MirelFramework::MirelEnvs::Forget(env.get());
            env.reset();
        }
        engine::ResetProcessState();
        WySdk::Api::SdkClientFactory::SetBuilderForTests({});
        engine::Paths::SetStreamingAssetsPath(oldStreaming_);
        engine::Paths::SetPersistentDataPath(oldData_);
    }

    // Writes the table of language with these texts (in this order).
    void WriteTable(const std::string& language, const Texts& texts) {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const auto& [key, val] : texts) {
            items.push_back({{"key", key}, {"val", val}});
        }
        const nlohmann::ordered_json table = {{"items", items}, {"langCode", language}};
        dir.Write("src/Assets/GameRes/Config/assets_lang_" + language + ".asset", table.dump());
    }
    // Writes the common data with the supported-language and address elements.
    void WriteCommon(const std::string& languages, const std::string& urls) {
        const auto record = [](int id, const std::string& element) {
            nlohmann::json list = nlohmann::json::array({id});
            for (int i = 1; i < 7; ++i) {
                list.push_back("");
            }
            list.push_back(element);
            return list;
        };
        const nlohmann::json common = {
            {"DataCommon",
             {{"datas", {{"11057", record(11057, languages)}, {"11058", record(11058, urls)}}}}}};
        dir.Write("src/Assets/GameRes/Config/Data/DataCommon.json", common.dump());
    }
    // Packs the written files and starts the default host with the resource module over them.
    void StartRes() {
        assets::PackOptions options;
        options.packTime = 5;
        assets::PackContent(dir / "src/Assets", dir / "streaming", "1.0.0", options);
        engine::Paths::SetStreamingAssetsPath(dir / "streaming");
        env = std::make_unique<MirelFramework::MirelEnv>("Mirel");
        env->AddModule<MirelFramework::IMirelRes>(
            std::make_shared<MirelFramework::YooAssetSupport::YooAssetRes>(false, "1.0"));
        env->Initialize(engine::SceneObject::Create("root").get());
        player.Step();
    }
    // StartRes, then the manager initialised for channel and its languages set, as start-up does.
    void Boot(const std::string& channel = "gp_global") {
        StartRes();
        NibGame::I18n::I18nManager::Initialize(channel, nullptr);
        NibGame::I18n::I18nManager::SetPreferLanguage(
            NibGame::I18n::I18nManager::GetPreferredLanguage(),
            NibGame::I18n::I18nManager::GetChannelDefaultLanguage());
    }

    TempDir dir;
    std::unique_ptr<MirelFramework::MirelEnv> env;
    std::shared_ptr<LanguageSdkClient> sdk;

private:
    std::filesystem::path oldStreaming_;
    std::filesystem::path oldData_;
};

} // namespace nibtest
