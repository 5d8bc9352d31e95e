// The load settings read from content, and the modules the load context hands to the states.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "framework/http/imirel_http.h"
#include "framework/res/imirel_res.h"
#include "framework/tick/imirel_tick.h"
#include "platform/engine/log.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "shell/load/game_load_conext.h"
#include "shell/load/game_load_settings.h"
#include "shell/mirel_nib.h"
#include "tests/support/shell/load_host.h"

namespace {

using engine::LogKind;
using NibGame::GameLoadSettings;

class GameLoadSettingsTest : public loadtest::LoadHostTest {};

TEST_F(GameLoadSettingsTest, TheAssetIsReadOnceAndKept) {
    StartHost();
    const auto first = GameLoadSettings::Instance();
    EXPECT_EQ(GameLoadSettings::Instance(), first);
    EXPECT_EQ(first->dc_check_patch_version, 12);
    EXPECT_EQ(first->dc_no_need_download, 16);
    EXPECT_FLOAT_EQ(first->progress_in_app, 0.25f);
    EXPECT_EQ(first->patch_buildin_tags, "a,b");
    EXPECT_EQ(first->dc_start_js, 0);
}

TEST_F(GameLoadSettingsTest, AMissingAssetGivesDefaultsWithAnErrorOnEveryRead) {
    StartHost("");
    const auto first = GameLoadSettings::Instance();
    const auto second = GameLoadSettings::Instance();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->dc_check_patch_version, 0);
    EXPECT_EQ(first->patch_buildin_tags, "");
    EXPECT_EQ(log.Count(LogKind::Error,
                        "[GameLoadSettings] cannot load Assets/GameRes/Config/gameload_setting.asset"),
              2u);
}

TEST_F(GameLoadSettingsTest, AReadBeforeTheresAResourceModuleIsRetriedLater) {
    EXPECT_EQ(GameLoadSettings::Instance()->dc_check_patch_version, 0);
    EXPECT_TRUE(log.Contains(LogKind::Error, "[GameLoadSettings] no resource module"));
    StartHost();
    EXPECT_EQ(GameLoadSettings::Instance()->dc_check_patch_version, 12);
}

class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

TEST_F(GameLoadSettingsTest, ScriptsReadTheSettingsThroughTheBridge) {
    StartHost();
    script::Runtime runtime(std::make_shared<NoModules>());
    EXPECT_EQ(runtime.Eval<int>("NibGame.GameLoadSettings.Instance.dc_no_need_download", "s.js"), 16);
    EXPECT_EQ(runtime.Eval<std::string>("NibGame.GameLoadSettings.Instance.patch_buildin_tags", "s.js"),
              "a,b");
    EXPECT_EQ(runtime.Eval<double>("NibGame.GameLoadSettings.Instance.progress_in_app", "s.js"), 0.25);
}

TEST_F(GameLoadSettingsTest, AContextWithoutTheApplicationContextUsesTheDefaultHostsModules) {
    const NibGame::GameLoadConext context;
    EXPECT_EQ(context.Http(), nullptr);
    EXPECT_FALSE(context.CheckUpdateResponse.received);
    EXPECT_FALSE(context.CheckUpdateResponse.httpOk);
    EXPECT_EQ(context.CheckUpdateResponse.body, "");
    EXPECT_FALSE(context.UpdateResult.has_value());
    StartHost();
    EXPECT_EQ(context.Http(), env->GetModule<MirelFramework::IMirelHttp>());
    EXPECT_EQ(context.TickMng(), env->GetModule<MirelFramework::IMirelTick>());
    EXPECT_EQ(context.Res(), env->GetModule<MirelFramework::IMirelRes>());
}

TEST_F(GameLoadSettingsTest, AContextWithTheApplicationContextUsesItsModules) {
    NibGame::MirelNib nib;
    NibGame::GameLoadConext context;
    context.Mirel = &nib;
    EXPECT_NE(context.Http(), nullptr);
    EXPECT_EQ(context.Http(), nib.Http());
    EXPECT_EQ(context.TickMng(), nib.TickMng());
    EXPECT_EQ(context.Res(), nib.Res());
}

} // namespace
