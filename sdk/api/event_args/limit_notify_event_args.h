#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"
#include "sdk/api/records/wy_limit_notify_info.h"

namespace WySdk::Api {

// A play-time or payment limit notice of the minor protection.
struct LimitNotifyEventArgs : EventArgs {
    std::optional<WyLimitNotifyInfo> NotifyInfo;

    // The record read by field name from its JSON text; none for an empty text.
    // Throws engine::FormatError when the text is not a JSON object.
    static std::optional<WyLimitNotifyInfo> GetNotifyInfo(std::string_view text);
};
NIB_RECORD(LimitNotifyEventArgs, NotifyInfo)

} // namespace WySdk::Api
