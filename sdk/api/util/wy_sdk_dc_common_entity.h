#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace WySdk::Api {

// The analytics common information of the platform client, read from its JSON text.
struct WySDKDcCommonEntity {
    std::string appId;           // "appid"
    std::string gameVersion;     // "game_version"
    std::string userPlatform;    // "user_platform"
    std::string subPlatform;     // "sub_platform"
    std::string clientTime;      // "client_time"
    std::string timeZone;        // "time_zone"
    std::string udid;            // "udid"
    std::string userLocation;    // "user_location"
    std::string dcsessionId;     // "dcsession_id"
    std::int32_t dcseqId = 0;    // "dcseq_id"
    std::string usersessionId;   // "usersession_id"
    std::string ip;              // "ip"
    std::string gameVersionCode; // "game_versioncode"
    std::string packageName;     // "package_name"
    std::string availRAMSize;    // "availRAMSize"
    std::string totalRAMSize;    // "totalRAMSize"
    std::string availROMSize;    // "availROMSize"
    std::string totalROMSize;    // "totalROMSize"
    std::string channelId;       // "channel_id"
    std::string proxyHost;       // "proxyHost"
    std::string proxyPort;       // "proxyPort"
    bool isSimulator = false;    // "simulator"
    std::string osVersion;       // "os_version"
    std::string deviceModel;     // "device_model"
    std::string networkType;     // "network_type"
    std::string cupAbi;          // "cup_abi"
    std::string oaId;            // "oaid"
    std::string googleAid;       // "google_aid"
    std::string androidId;       // "android_id"
    std::string idfa;            // "idfa"

    // The entity from its JSON text: each present key sets its field from the value's text form;
    // dcseqId reads 0 unless that text is an int32, isSimulator is true only for "true". None for an
    // empty text or a text that is not a JSON object. Never throws.
    static std::optional<WySDKDcCommonEntity> Deserialization(std::string_view json);
};

} // namespace WySdk::Api
