#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// Extra facts of an audit request.
struct WyAuditExtraInfo {
    std::string topic;
    std::int32_t level = 0;
    std::int32_t sex = 0;
    std::string passThrough;
    std::string apiRequestId;
};
NIB_RECORD(WyAuditExtraInfo, topic, level, sex, passThrough, apiRequestId)

} // namespace WySdk::Api
