#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// The content of an audit request.
struct WyAuditDataInfo {
    std::string text;
    std::string lang;
    std::string ip;
    std::string deviceId;
};
NIB_RECORD(WyAuditDataInfo, text, lang, ip, deviceId)

} // namespace WySdk::Api
