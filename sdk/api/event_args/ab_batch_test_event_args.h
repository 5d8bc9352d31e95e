#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"
#include "sdk/api/records/wy_ab_batch_test_result.h"

namespace WySdk::Api {

// Result of a batch A/B test query.
struct ABBatchTestEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string Message;
    std::string requestId;
    std::optional<WyABBatchTestResult> ABBatchTestResults;

    // The batch result read from its JSON text; none for an empty or unreadable text (the error goes
    // to the SDK debug logger). Never throws.
    static std::optional<WyABBatchTestResult> GetABBatchTestInfo(std::string_view text);
};
NIB_RECORD(ABBatchTestEventArgs, States, Message, requestId, ABBatchTestResults)

} // namespace WySdk::Api
