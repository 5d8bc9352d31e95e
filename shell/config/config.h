#pragma once
// The static build configuration: the build settings read once from the engine resource "setting",
// the server-environment table, the script-facing constants and editor preference keys, and the
// developers' LAN file server. Main thread only.
//
// Reads of IsNoPatch, IsHTTPS, Host, Version, Env and ResHosts before Init answer zero values and log the
// assertion "Config not initialised" once per call; PerfLogEnable, IsDebug and IsShowLog answer
// false before Init without an assertion, since tools and early start-up read them on purpose.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/codec/bytes.h"
#include "shell/config/env_config.h"
#include "shell/config/running_env.h"
#include "shell/config/settings.h"

namespace NibGame {

// The build configuration; every member is static.
class Config {
public:
    Config() = delete;

    // Preference keys of the editor's developer switches; the device build never reads them.
    static constexpr std::string_view EDITOR_OFFLINE_KEY = "editor_offline_key";
    static constexpr std::string_view EDITOR_ENV_KEY = "editor_env_key";
    static constexpr std::string_view EDITOR_LANG_KEY = "editor_lang_key";
    static constexpr std::string_view EDITOR_MUSIC_KEY = "editor_music_key";
    static constexpr std::string_view EDITOR_EFFECT_KEY = "editor_effect_key";
    static constexpr std::string_view EDITOR_IS_DEBUG = "editor_isdebug_key";
    static constexpr std::string_view EDITOR_IS_OpenSuperColor = "editor_isOpenSuperColor_key";
    static constexpr std::string_view EDITOR_IS_DEBUG_ITEMID = "editor_isdebug_itemid_key";
    static constexpr std::string_view EDITOR_IS_RECOVER_SUPPORT = "editor_recover_support";
    static constexpr std::string_view EDITOR_IS_DEBUG_GAMEIN_TUTORIAL = "editor_iddebug_gameIn_tutorial";
    static constexpr std::string_view EDITOR_IS_DEBUG_GAMEHOME_TUTORIAL = "editor_isdebug_gamehome_tutorial";
    static constexpr std::string_view EDITOR_IS_DEBUG_GAMEIN_TUTORIAL_LOG =
        "editor_iddebug_gameIn_tutorial_log";
    static constexpr std::string_view EDITOR_IS_DEBUG_TOOLBGUIDE = "EDITOR_IS_DEBUG_TOOLBGUIDE";
    static constexpr std::string_view EDITOR_PERF_LEVEL = "editor_perf_level";
    static constexpr std::string_view EDITOR_MatchTurn_LEVEL = "editor_matchTurn_level";
    static constexpr std::string_view EDITOR_MatchTurn_OPEN = "editor_matchTurn_open";
    static constexpr std::string_view EDITOR_MatchCollect_TYPE = "editor_matchcollect_type";
    static constexpr std::string_view EDITOR_USER_NAME = "editor_user_name";
    static constexpr std::string_view EDITOR_SERVER_ADDRESS = "editor_server_address";
    static constexpr std::string_view EDITOR_IS_PROFILER_ENABLE = "editor_isprofiler_enable";
    static constexpr std::string_view EDITOR_IS_SHOW_DEBUGINFO = "editor_is_show_debuginfo";

    // The port the LAN file server listens on in cheat builds.
    static constexpr int LAN_SERVER_PORT = 8090;

    // Reads the resource "setting" into new settings and keeps them, replacing earlier ones; values
    // of the wrong type keep their defaults and are named in one warning. The application's
    // version and identifier the settings name become the engine's (engine::Application).
    // Throws engine::IoError when the resource is missing and engine::FormatError when it is not a
    // JSON object; the settings held before the call are then kept.
    static void Init();

    // The server environments scripts can show, built on first use: 16 rows, LQA last.
    static const std::vector<EnvConfig>& ENVS();
    // The key of the local-data encoding: the bytes of the deployment's "localDataKey". Throws
    // engine::InvalidOperationError while the "deployment" resource cannot be read.
    static MirelFramework::ByteArray KK();

    static bool IsNoPatch();
    static bool IsHTTPS();
    static const std::string& Host();
    static const std::string& Version();
    static RunningEnv Env();
    // The hosts the resource module fetches patches from.
    static const MirelFramework::YooAssetSupport::UpdateHosts& ResHosts();
    // False before Init.
    static bool PerfLogEnable();
    // The cheat-build switch; false before Init.
    static bool IsDebug();
    // False before Init.
    static bool IsShowLog();

    // The streaming-assets folder joined with "wwise_bank.zip".
    static std::string WwiseZipFile();
    // The persistent-data folder joined with "wwise_bank".
    static std::string WwiseZipDir();

    // The JsEngineConfig component's port when one is registered, else 5556.
    static std::int32_t JsDebugPort();
    // The JsEngineConfig component's wait flag when one is registered, else false.
    static bool JsIsWaitDebuger();

    // "http://<LAN IPv4>:<port>" of the LAN file server: the bound port while it runs, else the
    // port it would listen on.
    static std::string GetIp();
    // Starts the LAN file server over the persistent-data folder, read-only, in cheat builds and
    // answers whether it serves; elsewhere starts nothing and answers false.
    static bool InitServer();

    static constexpr bool IsOffline() { return false; }
    static constexpr std::int32_t EditorEnv() { return 0; }
    static constexpr bool EditorProfilerEnable() { return false; }
    static constexpr bool EditorMusicEnable() { return true; }
    static constexpr bool EditorEffectEnable() { return true; }
    static constexpr bool IsOpenSuperColor() { return false; }
    static constexpr bool isItemShowId() { return true; }
    static constexpr bool isMatchRecoverSupport() { return true; }
    static constexpr std::int32_t matchCollectType() { return 0; }
    static constexpr std::int32_t matchTurnLevel() { return 0; }
    static constexpr bool matchTurnOpen() { return false; }
    static constexpr bool isShowTutorialWhenPlayInEditor() { return false; }
    static constexpr bool isShowHomeTutorialWhenPlayInEditor() { return false; }
    static constexpr bool isShowTutorialLogWhenPlayInEditor() { return false; }
    static constexpr bool isUseToolBGuide() { return false; }
    static constexpr std::int32_t EditorPerfLevel() { return 1; }
    static constexpr std::string_view EditorUDID() { return ""; }
    static constexpr std::string_view EditorUserName() { return "test9527"; }
    static constexpr std::string_view EditorServerAddress() { return "dev.nibgame.test:8020"; }

    // Script hooks that do nothing.
    static void OnUIDFetched(std::string_view token, std::string_view uid);
    static void OnChannelInformationUpdate(std::string_view deviceToken, std::string_view information);

    // Where InitServer binds (LAN_SERVER_PORT on every address by default); for tests and tools.
    static void SetServerEndpoint(std::string address, int port);
    // Stops the LAN file server when it runs.
    static void StopServer();
};

} // namespace NibGame
