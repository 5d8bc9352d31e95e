#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"
#include "sdk/api/records/wy_ip_info.h"

namespace WySdk::Api {

// Result of the IP location query.
struct IpInfoEventArgs : EventArgs {
    std::int32_t States = 0;
    std::optional<WyIpInfo> IpInfo;

    // The record read by field name from its JSON text; none for an empty text.
    // Throws engine::FormatError when the text is not a JSON object.
    static std::optional<WyIpInfo> GetWyIpInfo(std::string_view text);
};
NIB_RECORD(IpInfoEventArgs, States, IpInfo)

} // namespace WySdk::Api
