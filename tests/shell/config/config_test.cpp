/*
 * Checks the static settings class that is filled from setting.json, and the values it hands on to
 * other parts of the application. A test writes JSON to a temporary resources folder, runs Init
 * and reads the result back through the getters; the captured log shows which problems were
 * reported. The settings live in process-wide state, so the fixture resets them and puts the
 * resources path back after each test. Later tests cover the deployment key, the fixed environment
 * list and the script debug values, which have sources of their own.
 */
#include "shell/config/config.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/codec/deployment_secrets.h"
#include "framework/script/js_engine_config.h"
#include "platform/engine/application.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"
#include "platform/engine/record.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"

namespace {

using NibGame::Config;
using NibGame::RunningEnv;

// A fresh configuration over a temporary resources folder.
class ConfigTest : public nibtest::PlayerTest {
protected:
    // The old path is saved in the initializer list, before the body overwrites it.
    ConfigTest() : oldResources_(engine::Paths::ResourcesPath()) {
        engine::Paths::SetResourcesPath(dir_.Path());
    }
    // Runs before the members are destroyed, so the temporary folder still exists while the state
    // is reset and the path restored.
    ~ConfigTest() override {
        engine::ResetProcessState();
        engine::Paths::SetResourcesPath(oldResources_);
    }

    // Writes the build settings resource and reads it.
    void InitWith(const std::string& json) {
        dir_.Write("setting.json", json);
        // Makes a newly created file known to the resource system. A known file that is merely
        // rewritten is read afresh by Init without this, as the failure test below relies on.
        engine::Resources::Rescan();
        Config::Init();
    }

    nibtest::TempDir dir_;

private:
    std::filesystem::path oldResources_;
};

TEST_F(ConfigTest, MissingKeysReadAsZeroValues) {
    // Number 100 maps to PROD. The keys left out must read as false or empty.
    InitWith(R"({"env": 100, "host": "game.example.test:9000", "isHttps": true})");
    EXPECT_EQ(Config::Env(), RunningEnv::PROD);
    EXPECT_TRUE(Config::IsHTTPS());
    EXPECT_EQ(Config::Host(), "game.example.test:9000");
    EXPECT_FALSE(Config::IsNoPatch());
    EXPECT_FALSE(Config::PerfLogEnable());
    EXPECT_FALSE(Config::IsDebug());
    EXPECT_FALSE(Config::IsShowLog());
    EXPECT_EQ(Config::Version(), "");
    // A key missing from the file is not the same as settings never loaded, so nothing may be
    // asserted.
    EXPECT_EQ(log.Count(engine::LogKind::Assert, "Config not initialised"), 0u);
}

TEST_F(ConfigTest, EveryKeyIsReadAndUnknownOrMistypedKeysAreIgnored) {
    // Three keys differ in name from their getters: isCheat feeds IsDebug, showLog feeds IsShowLog
    // and env 52 gives LQA. The last two keys must not disturb the rest.
    InitWith(R"({"version": "2.3.4", "isCheat": true, "env": 52, "host": "h", "isNoPatch": true,
                 "isHttps": false, "showLog": true, "perfLogEnable": true, "extra": [1, 2],
                 "isDevelopment": "yes"})");
    EXPECT_EQ(Config::Version(), "2.3.4");
    EXPECT_TRUE(Config::IsDebug());
    EXPECT_EQ(Config::Env(), RunningEnv::LQA);
    EXPECT_EQ(Config::Host(), "h");
    EXPECT_TRUE(Config::IsNoPatch());
    EXPECT_FALSE(Config::IsHTTPS());
    EXPECT_TRUE(Config::IsShowLog());
    EXPECT_TRUE(Config::PerfLogEnable());
}

TEST_F(ConfigTest, MistypedValuesKeepTheirDefaultsAndAreNamedInOneWarning) {
    // Three values have the wrong type: a string for a flag, a string for the environment number
    // and a number for a host. The correct host beside them must still be read.
    InitWith(R"({"isNoPatch": "true", "env": "PROD", "host": "h", "updateHosts": {"nonProduction": 5}})");
    EXPECT_FALSE(Config::IsNoPatch());
    EXPECT_EQ(Config::Env(), RunningEnv::QA);
    EXPECT_EQ(Config::Host(), "h");
    const auto warnings = log.OfKind(engine::LogKind::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // One warning gathers all three, with a nested key written as a dotted path. The order is
    // alphabetical, not that of the JSON, where isNoPatch comes before env.
    EXPECT_NE(warnings[0].text.find("env, isNoPatch, updateHosts.nonProduction"), std::string::npos)
        << warnings[0].text;

    // Drops the first warning, so that the emptiness check below speaks for the second Init alone.
    log.Clear();
    InitWith(R"({"isNoPatch": true, "env": 100, "host": "h"})");
    EXPECT_TRUE(log.OfKind(engine::LogKind::Warning).empty());
}

TEST_F(ConfigTest, TheSettingsNameTheApplicationAndTheUpdateHostsWithTodaysDefaults) {
    using MirelFramework::YooAssetSupport::UpdateHosts;
    // Recorded first, because settings without an "application" part must leave these values as
    // they were.
    const std::string version = engine::Application::Version();
    const std::string identifier = engine::Application::Identifier();
    InitWith(R"({"host": "h"})");
    EXPECT_EQ(engine::Application::Version(), version);
    EXPECT_EQ(engine::Application::Identifier(), identifier);
    EXPECT_EQ(Config::ResHosts().productionMain, UpdateHosts{}.productionMain);

    // Names one of the update hosts; the others must fall back to the defaults of the struct one
    // by one, not as a group.
    InitWith(R"({"application": {"version": "3.1.0", "identifier": "com.example.puzzle"},
                 "updateHosts": {"productionMain": "https://cdn.example.test"}})");
    EXPECT_EQ(engine::Application::Version(), "3.1.0");
    EXPECT_EQ(engine::Application::Identifier(), "com.example.puzzle");
    EXPECT_EQ(Config::ResHosts().productionMain, "https://cdn.example.test");
    EXPECT_EQ(Config::ResHosts().productionFallback, UpdateHosts{}.productionFallback);
    EXPECT_EQ(Config::ResHosts().nonProduction, UpdateHosts{}.nonProduction);
}

TEST_F(ConfigTest, IsNoPatchAndIsNotPatchAreSeparateKeys) {
    struct Case {
        const char* json;
        bool configNoPatch;
        bool contextNotPatch;
    };
    // Two readers take different keys from the same resource: Config reads isNoPatch,
    // BuildInSetting reads isNotPatch. Setting one must leave the other false.
    const Case cases[] = {
        {R"({"isNoPatch": true})", true, false},
        {R"({"isNotPatch": true})", false, true},
        {R"({"isNoPatch": true, "isNotPatch": true})", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        InitWith(c.json);
        EXPECT_EQ(Config::IsNoPatch(), c.configNoPatch);
        NibGame::BuildInSetting context;
        ASSERT_TRUE(engine::FromJson(engine::Resources::LoadText("setting")->text(), context));
        EXPECT_EQ(context.isNotPatch, c.contextNotPatch);
    }
}

TEST_F(ConfigTest, ReadsBeforeInitAnswerZeroAndAssertOncePerRead) {
    EXPECT_FALSE(Config::IsNoPatch());
    EXPECT_FALSE(Config::IsHTTPS());
    EXPECT_EQ(Config::Host(), "");
    EXPECT_EQ(Config::Version(), "");
    EXPECT_EQ(Config::Env(), RunningEnv::QA);
    // Five reads gave five asserts, so the report is made per read and not once per process.
    EXPECT_EQ(log.Count(engine::LogKind::Assert, "Config not initialised"), 5u);

    log.Clear();
    // These three answer false without an assert, so they can be asked before Init.
    EXPECT_FALSE(Config::PerfLogEnable());
    EXPECT_FALSE(Config::IsDebug());
    EXPECT_FALSE(Config::IsShowLog());
    EXPECT_EQ(log.Count(engine::LogKind::Assert, "Config not initialised"), 0u);
}

TEST_F(ConfigTest, InitFailsWithoutUsableSettingsAndKeepsTheOldOnes) {
    // No settings file exists yet, which is an I/O error rather than a format error.
    EXPECT_THROW(Config::Init(), engine::IoError);
    InitWith(R"({"version": "1.0"})");
    dir_.Write("setting.json", "not json");
    EXPECT_THROW(Config::Init(), engine::FormatError);
    // Valid JSON, but an array; the settings must be an object.
    dir_.Write("setting.json", "[1, 2]");
    EXPECT_THROW(Config::Init(), engine::FormatError);
    // Neither failure may touch the settings already loaded.
    EXPECT_EQ(Config::Version(), "1.0");
}

TEST_F(ConfigTest, AnotherInitReplacesTheSettings) {
    InitWith(R"({"version": "1.0", "isCheat": true})");
    // Leaves isCheat out, so a false IsDebug shows that settings are replaced whole and not merged
    // into the old ones.
    InitWith(R"({"version": "1.1"})");
    EXPECT_EQ(Config::Version(), "1.1");
    EXPECT_FALSE(Config::IsDebug());
}

TEST_F(ConfigTest, KkIsTheDeploymentsLocalDataKey) {
    // Without a deployment file the read fails instead of handing out an empty key.
    EXPECT_THROW(Config::KK(), engine::InvalidOperationError);
    dir_.Write("deployment.json", R"({"localDataKey": "ABCDEFGHIJKLMNOPQRSTUVWX", "aesSalt": "12345678",
                                      "nibSalt": "abcdefghijklmnopqrst", "nibEncByte": 1, "nibDecByte": 2})");
    engine::Resources::Rescan();
    const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWX";
    // The 24 letters come back as the same 24 bytes, with no decoding. No Init was needed for
    // this.
    EXPECT_EQ(Config::KK(), MirelFramework::ByteArray(key.begin(), key.end()));
}

TEST(ConfigEnvs, SixteenEnvironmentsInOrderWithLqaLast) {
    // An empty name means that the name is not compared, as for the developer machines.
    const std::vector<std::pair<RunningEnv, std::string>> expected = {
        {RunningEnv::QA, "QA环境"},
        {RunningEnv::HDSJ, "海底世界"},
        {RunningEnv::KLLY, "恐龙乐园"},
        {RunningEnv::MHXK, "梦幻星空"},
        {RunningEnv::FSNC, "丰收农场"},
        {RunningEnv::BBHS, "宝贝画室"},
        {RunningEnv::TGSJ, "糖果世界"},
        {RunningEnv::PPYS, "泡泡浴室"},
        {RunningEnv::XYJG, "雪夜极光"},
        {RunningEnv::STAGING, "Staging"},
        {RunningEnv::FACEBOOK, "Facebook"},
        {RunningEnv::PROD, "线上环境"},
        {RunningEnv::DEV1, ""},
        {RunningEnv::DEV2, ""},
        {RunningEnv::DEV3, ""},
        {RunningEnv::LQA, "LQA"},
    };
    const auto& envs = Config::ENVS();
    // Stops a list of another length before the loop indexes the expected one with it.
    ASSERT_EQ(envs.size(), 16u);
    for (std::size_t i = 0; i < envs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(envs[i].Env, expected[i].first);
        if (!expected[i].second.empty()) {
            EXPECT_EQ(envs[i].Name, expected[i].second);
        }
        // QA and the developer machines carry port 8020, the others no port; never a scheme.
        const bool port8020 = envs[i].Env == RunningEnv::QA || static_cast<int>(envs[i].Env) >= 200;
        // Compares two booleans, so a missing port fails as well as an unwanted one. LQA, at 52,
        // must have none.
        EXPECT_EQ(envs[i].URL.ends_with(":8020"), port8020) << envs[i].URL;
        EXPECT_EQ(envs[i].URL.find("://"), std::string::npos);
    }
    EXPECT_EQ(envs.back().Env, RunningEnv::LQA);
    // The same list is returned by reference on each call.
    EXPECT_EQ(&Config::ENVS(), &envs);
}

TEST_F(ConfigTest, JsDebugValuesComeFromTheConfigComponentWhenPresent) {
    EXPECT_EQ(Config::JsDebugPort(), 5556);
    EXPECT_FALSE(Config::JsIsWaitDebuger());

    auto object = engine::SceneObject::Create("JsDebug");
    auto* component = object->AddComponent<MirelFramework::JsEngineConfig>();
    // The component's own default equals the fallback, so it must be changed to tell the two
    // sources apart.
    EXPECT_EQ(Config::JsDebugPort(), 5556);
    component->port = 9229;
    component->isWaitDebuger = true;
    EXPECT_EQ(Config::JsDebugPort(), 9229);
    EXPECT_TRUE(Config::JsIsWaitDebuger());

    // The values return to the fallback at once, so the component is looked up on each read and
    // not remembered.
    engine::DestroyImmediate(object.get());
    EXPECT_EQ(Config::JsDebugPort(), 5556);
    EXPECT_FALSE(Config::JsIsWaitDebuger());
}

} // namespace
