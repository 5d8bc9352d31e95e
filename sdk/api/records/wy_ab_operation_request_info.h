#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// An A/B test lock operation (SendTestLockOperation).
struct WyABOperationRequestInfo {
    std::string gameUserId;
    std::string paramKey;
    std::string lockValue;
    std::string operation;
};
NIB_RECORD(WyABOperationRequestInfo, gameUserId, paramKey, lockValue, operation)

} // namespace WySdk::Api
