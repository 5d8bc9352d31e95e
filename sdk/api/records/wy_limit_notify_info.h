#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// A limit notice of the minor protection; also the report of ReportAntiAddict.
struct WyLimitNotifyInfo {
    std::int32_t type = 0;
    std::string title;
    std::string message;
    std::string url;
    std::int64_t remainGameTime = 0;
    std::int64_t restoreRemainGameTime = 0;
    std::int64_t remainPaymentAmount = 0;
    std::string cubeLimitExtendsInfo;
};
NIB_RECORD(WyLimitNotifyInfo, type, title, message, url, remainGameTime, restoreRemainGameTime,
           remainPaymentAmount, cubeLimitExtendsInfo)

} // namespace WySdk::Api
