#pragma once
// The answers of the desktop native SDK, read from a JSON settings file by field name (missing keys
// keep the defaults below, so an empty object is a complete configuration).

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/record.h"

namespace android {

// The region answer (fetchUserRegionInfo).
struct DesktopSdkRegion {
    std::int32_t states = 1;
    std::string errMsg;
    std::int32_t age = 18;
    std::int32_t limitedAge = 16;
    std::string country = "US";
    bool isReported = true;
};
NIB_RECORD(DesktopSdkRegion, states, errMsg, age, limitedAge, country, isReported)

// The age answers: verification (getVerifiedInfo, queryRealName) and age limits (queryAgeLimitInfo,
// reportUserAge).
struct DesktopSdkAge {
    std::int32_t states = 1;
    bool verified = true;
    std::int32_t adult = 1;
    std::int32_t age = 18;
    std::int32_t code = 0;
    bool parentalControls = false;
    std::string remainingMonthlyAmount;
};
NIB_RECORD(DesktopSdkAge, states, verified, adult, age, code, parentalControls, remainingMonthlyAmount)

// The fake account that login, logout and the account switches answer with.
struct DesktopSdkAccount {
    std::int32_t states = 1;
    std::string errMsg;
    std::string channelUid = "desktop-player";
    std::string loginSource = "Dummy";
    // The account record sent as "UserInfo", by field name.
    std::map<std::string, std::string> userInfo{
        {"channelUserName", "Desktop Player"}, {"sdkUid", "desktop-player"}, {"qovToken", "desktop-token"}};
};
NIB_RECORD(DesktopSdkAccount, states, errMsg, channelUid, loginSource, userInfo)

// The whole settings file.
struct DesktopSdkSettings {
    // A fixed device id; empty: one is generated on first use and stored in the persistent-data folder.
    std::string deviceId;
    // The channel name (getDcPlatform, and the login answer when login names none).
    std::string channel = "Dummy";
    // The consent dialog's answer: "agree", "refuse" or "none" (no answer at all).
    std::string consent = "agree";
    DesktopSdkRegion region;
    DesktopSdkAge age;
    DesktopSdkAccount account;
    // The permission answer (requestPermissions, hasPermissions).
    bool permissionsGranted = true;
    // The notification answer (isNotificationEnabled).
    bool notificationsEnabled = true;
    // Answers reach the game this many frames after the call (at least 1).
    std::int32_t answerDelayFrames = 1;
    // Whether forceNativeCrash really aborts the process.
    bool allowNativeCrash = false;
};
NIB_RECORD(DesktopSdkSettings, deviceId, channel, consent, region, age, account, permissionsGranted,
           notificationsEnabled, answerDelayFrames, allowNativeCrash)

} // namespace android
