#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"
#include "sdk/api/records/wy_user_info.h"

namespace WySdk::Api {

// Result of a login, logout, account switch or code verification.
struct AccountEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string ErrMsg;
    std::string ChannelUid;
    std::string LoginSource;
    std::string ChannelName;
    std::optional<WyUserInfo> UserInfo;

    // The record read by field name from its JSON text; none for an empty text.
    // Throws engine::FormatError when the text is not a JSON object.
    static std::optional<WyUserInfo> GetWyUserInfo(std::string_view text);
};
NIB_RECORD(AccountEventArgs, States, ErrMsg, ChannelUid, LoginSource, ChannelName, UserInfo)

} // namespace WySdk::Api
