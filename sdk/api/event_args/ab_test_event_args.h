#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"
#include "sdk/api/records/wy_ab_test_result_info.h"

namespace WySdk::Api {

// Result of a single A/B test query.
struct ABTestEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string Message;
    std::optional<WyABTestResultInfo> ABTestInfo;
    std::string requestId;

    // The record read by field name from its JSON text; none for an empty text.
    // Throws engine::FormatError when the text is not a JSON object.
    static std::optional<WyABTestResultInfo> GetABTestInfo(std::string_view text);
};
NIB_RECORD(ABTestEventArgs, States, Message, ABTestInfo, requestId)

} // namespace WySdk::Api
