/*
 * Turns the platform client's JSON text into a typed entity. The text is parsed once, wrapped in
 * CallbackFields, and then read key by key into the fields; text that is empty, unparsable or not
 * an object gives no entity at all. Missing individual keys do not reject the text, so a returned
 * entity may be only partly filled.
 */
#include "sdk/api/util/wy_sdk_dc_common_entity.h"

#include "platform/engine/record.h"
#include "sdk/api/callback/callback_fields.h"
#include "sdk/api/callback/callback_text.h"

namespace WySdk::Api {

std::optional<WySDKDcCommonEntity> WySDKDcCommonEntity::Deserialization(std::string_view json) {
    if (json.empty()) {
        return std::nullopt;
    }
    const auto parsed = engine::ParseJson(json);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    const CallbackFields f(*parsed);
    WySDKDcCommonEntity e;
    // The keys follow the JSON, not the C++ names: cupAbi comes from "cup_abi" and gameVersionCode
    // from "game_versioncode". Renaming a field must leave its key as it is.
    e.appId = f.Text("appid");
    e.gameVersion = f.Text("game_version");
    e.userPlatform = f.Text("user_platform");
    e.subPlatform = f.Text("sub_platform");
    e.clientTime = f.Text("client_time");
    e.timeZone = f.Text("time_zone");
    e.udid = f.Text("udid");
    e.userLocation = f.Text("user_location");
    e.dcsessionId = f.Text("dcsession_id");
    // Raw tells an absent key from a present one. An absent key keeps the default 0, and a present
    // text such as "abc" that ParseInt32 rejects also gives 0, so callers can't distinguish these
    // cases from a real 0.
    if (const auto text = f.Raw("dcseq_id")) {
        std::int32_t value = 0;
        e.dcseqId = ParseInt32(*text, value) ? value : 0;
    }
    e.usersessionId = f.Text("usersession_id");
    e.ip = f.Text("ip");
    e.gameVersionCode = f.Text("game_versioncode");
    e.packageName = f.Text("package_name");
    e.availRAMSize = f.Text("availRAMSize");
    e.totalRAMSize = f.Text("totalRAMSize");
    e.availROMSize = f.Text("availROMSize");
    e.totalROMSize = f.Text("totalROMSize");
    e.channelId = f.Text("channel_id");
    e.proxyHost = f.Text("proxyHost");
    e.proxyPort = f.Text("proxyPort");
    e.isSimulator = f.Bool("simulator");
    e.osVersion = f.Text("os_version");
    e.deviceModel = f.Text("device_model");
    e.networkType = f.Text("network_type");
    e.cupAbi = f.Text("cup_abi");
    e.oaId = f.Text("oaid");
    e.googleAid = f.Text("google_aid");
    e.androidId = f.Text("android_id");
    e.idfa = f.Text("idfa");
    return e;
}

} // namespace WySdk::Api
