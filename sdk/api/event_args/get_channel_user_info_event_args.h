#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"
#include "sdk/api/records/wy_channel_user_info.h"

namespace WySdk::Api {

// Result of the channel user-info query.
struct GetChannelUserInfoEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string ErrMsg;
    std::optional<WyChannelUserInfo> UserInfo;

    // The record read by field name from its JSON text; none for an empty text.
    // Throws engine::FormatError when the text is not a JSON object.
    static std::optional<WyChannelUserInfo> GetWyUserInfo(std::string_view text);
};
NIB_RECORD(GetChannelUserInfoEventArgs, States, ErrMsg, UserInfo)

} // namespace WySdk::Api
