#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/record.h"
#include "sdk/api/records/wy_ab_test_result_info.h"

namespace WySdk::Api {

// The results of a batch A/B test query; results is none when the answer had no "results".
struct WyABBatchTestResult {
    std::string appId;
    std::string gameUserId;
    std::string requestId;
    std::optional<std::vector<WyABTestResultInfo>> results;
};
NIB_RECORD(WyABBatchTestResult, appId, gameUserId, requestId, results)

} // namespace WySdk::Api
