#pragma once
// The records and texts of the update-check exchange with the game server. A request is a JSON
// array of the common header and an array of parameter objects; an answer is a JSON array of the
// response header and an array of result objects. Records are compact JSON, keys in member order,
// texts that hold nothing written as "".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/record.h"

namespace NibGame {

// The game server's common request header.
struct RequestHeader {
    // The application's version name.
    std::string v;
    // Meta version ("i_am_meta_version" for the update check).
    std::string mv;
    // Client type.
    std::int32_t ct = 0;
    // The device id.
    std::string sk;
    // Session type (-999 for the update check).
    std::int32_t st = 0;
    // The application identifier (package name).
    std::string aid;
    // The preferred language's name.
    std::string lang;
    // The data-collection platform name.
    std::string pf;
    // User key; empty for the update check.
    std::string uk;
    // Notification flag.
    bool notify = false;
};
NIB_RECORD(RequestHeader, v, mv, ct, sk, st, aid, lang, pf, uk, notify)

// The parameters of the update-check call.
struct CheckUpdateParam {
    // Preference key of the cached game-server user id.
    static constexpr std::string_view Key_NibUidCache = "NibUidCache";

    // The call's name ("checkUpdate").
    std::string method;
    std::int32_t dcDeq = 0;
    // The application identifier.
    std::string pname;
    // The installed content version.
    std::string resVersion;
    // The device id, as in the header.
    std::string sk;
    // The cached game-server user id, 0 when none.
    std::int32_t clientUid = 0;
};
NIB_RECORD(CheckUpdateParam, method, dcDeq, pname, resVersion, sk, clientUid)

// The game server's common response header.
struct ResponseHeader {
    std::int32_t ts = 0;
    // 0 = success.
    std::int32_t errCode = 0;
    std::int32_t st = 0;
};
NIB_RECORD(ResponseHeader, ts, errCode, st)

// The versions of the application the server accepts.
struct RefGameVersion {
    std::string pname;
    std::string minVersion;
    std::string maxVersion;
    std::string forceUpdateURL;
};
NIB_RECORD(RefGameVersion, pname, minVersion, maxVersion, forceUpdateURL)

// The content patch the server offers.
struct RefGameUpdate {
    std::int32_t id = 0;
    std::string pname;
    std::string version;
    std::string resVersion;
    std::int64_t patchCreateTime = 0;
    std::string urgentResVersion;
    std::int64_t urgentPatchCreateTime = 0;
};
NIB_RECORD(RefGameUpdate, id, pname, version, resVersion, patchCreateTime, urgentResVersion,
           urgentPatchCreateTime)

// The result of the update-check call.
struct CheckUpdateResult {
    // 200 = success.
    std::int32_t retCode = 0;
    RefGameVersion gv;
    RefGameUpdate gUpdate;
    std::int32_t urgentLevel = 0;
};
NIB_RECORD(CheckUpdateResult, retCode, gv, gUpdate, urgentLevel)

// A parsed update-check answer.
struct CheckUpdateAnswer {
    ResponseHeader header;
    CheckUpdateResult result;
};

// The request body text: "[" + header JSON + ",[" + parameter JSON + "]]".
std::string CheckUpdateRequestText(const RequestHeader& header, const CheckUpdateParam& param);

// Reads an answer text: element 0 the response header, element 1 an array whose element 0 is the
// result (records read leniently). nullopt when the text is not JSON of that shape.
std::optional<CheckUpdateAnswer> ParseCheckUpdateAnswer(std::string_view text);

} // namespace NibGame
