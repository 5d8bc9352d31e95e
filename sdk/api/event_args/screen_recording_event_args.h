#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"
#include "sdk/api/records/record_video_result.h"

namespace WySdk::Api {

// Result of a screen recording.
struct ScreenRecordingEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string Message;
    std::optional<::WySdk::Api::RecordVideoResult> RecordVideoResult;

    // The record read by field name from its JSON text; none for an empty text.
    // Throws engine::FormatError when the text is not a JSON object.
    static std::optional<::WySdk::Api::RecordVideoResult> GetRecordVideoResult(std::string_view text);
};
NIB_RECORD(ScreenRecordingEventArgs, States, Message, RecordVideoResult)

} // namespace WySdk::Api
