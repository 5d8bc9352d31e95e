#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/record.h"
#include "sdk/api/event_args/verified_event_args.h"
#include "sdk/api/records/real_name_popup_info.h"

namespace WySdk::Api {

// Result of the real-name query, with the pop-up to show.
struct QueryRealNameEventArgs : VerifiedEventArgs {
    std::optional<RealNamePopupInfo> PopupInfo;

    // The record read by field name from its JSON text; none for an empty text.
    // Throws engine::FormatError when the text is not a JSON object.
    static std::optional<RealNamePopupInfo> GetPopupInfo(std::string_view text);
};
NIB_RECORD(QueryRealNameEventArgs, Varified, Adult, Age, Code, PopupInfo)

} // namespace WySdk::Api
