/*
 * Holds one A/B test result as a flat record filled from JSON by field name; the batch result
 * carries a list of the same type.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// One A/B test result.
struct WyABTestResultInfo {
    // Values of resultType.
    enum class ABResultType : std::int32_t { audience = 0, non_audience = 1, unknown = 2 };

    std::string appId;
    std::string gameUserId;
    std::string paramKey;
    std::string resultValue;
    // Kept as text, not as the enum above, so comparing it with an ABResultType needs a
    // conversion.
    std::string resultType;
    bool isDebug = false;
    bool isWhitelist = false;
    std::string preLabeling;
    std::string layerId;
    std::string experimentId;
    std::string bucketId;
    std::string versionId;
    std::string requestId;
};
// These names double as the JSON keys, so renaming a member changes what is read, and a member
// left out of the list is not filled.
NIB_RECORD(WyABTestResultInfo, appId, gameUserId, paramKey, resultValue, resultType, isDebug, isWhitelist,
           preLabeling, layerId, experimentId, bucketId, versionId, requestId)
NIB_ENUM_NAMES(WyABTestResultInfo::ABResultType, audience, non_audience, unknown)

} // namespace WySdk::Api
