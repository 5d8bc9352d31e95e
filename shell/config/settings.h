#pragma once
// The records read from the build-settings resource "setting" (JSON by field name; a missing key
// keeps the field's default, unknown keys are ignored).

#include <cstdint>
#include <string>

#include "framework/res/update_hosts.h"
#include "platform/engine/record.h"
#include "shell/config/running_env.h"

namespace NibGame {

// The application facts the content names; an empty text keeps the engine's own value.
struct ApplicationSettings {
    // The application's version ("v" of the update-check header).
    std::string version;
    // The application's identifier ("aid" and "pname" of the update check).
    std::string identifier;
};
NIB_RECORD(ApplicationSettings, version, identifier)

// The build settings that Config answers from.
struct Settings {
    // Build version handed to the resource module.
    std::string version;
    // Cheat (debug) build.
    bool isCheat = false;
    // Server environment of the build.
    RunningEnv env = RunningEnv::QA;
    // Game-server host, optionally ":port", no scheme.
    std::string host;
    // Skip the update check and patching.
    bool isNoPatch = false;
    // Development build (not read).
    bool isDevelopment = false;
    // Game-server scheme: "https" when true, "http" when false.
    bool isHttps = false;
    // Script-visible log switch.
    bool showLog = false;
    // The build carries a UI-automation test agent (not read).
    bool isTestAgent = false;
    // Performance logging; when false the framework stopwatch is the no-op one.
    bool perfLogEnable = false;
    // The application's version and identifier.
    ApplicationSettings application;
    // The hosts the resource module fetches patches from.
    MirelFramework::YooAssetSupport::UpdateHosts updateHosts;
};
NIB_RECORD(Settings, version, isCheat, env, host, isNoPatch, isDevelopment, isHttps, showLog, isTestAgent,
           perfLogEnable, application, updateHosts)

// The narrower view of the same settings that the application context reads.
struct BuildInSetting {
    // Cheat build: opens the cheat-build log file.
    bool isCheat = false;
    // Server environment number; 50 or 100 selects the production content hosts.
    std::int32_t env = 0;
    // Read from its own key "isNotPatch" (not "isNoPatch"); not used.
    bool isNotPatch = false;
    // Not used.
    bool isDevelopment = false;
    // Not used.
    bool isHttps = false;
};
NIB_RECORD(BuildInSetting, isCheat, env, isNotPatch, isDevelopment, isHttps)

} // namespace NibGame
