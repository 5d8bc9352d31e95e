#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"
#include "sdk/api/records/wy_gps_info.h"

namespace WySdk::Api {

// Result of the location query.
struct GpsInfoEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string Message;
    std::optional<WyGpsInfo> GpsInfo;

    // The record read by field name from its JSON text; none for an empty text.
    // Throws engine::FormatError when the text is not a JSON object.
    static std::optional<WyGpsInfo> GetWyGpsInfo(std::string_view text);
};
NIB_RECORD(GpsInfoEventArgs, States, Message, GpsInfo)

} // namespace WySdk::Api
