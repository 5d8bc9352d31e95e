/*
 * Reads the channel's user record from JSON text through ReadRecordText; the result is a
 * WyChannelUserInfo, not the WyUserInfo of the account events.
 */
#include "sdk/api/event_args/get_channel_user_info_event_args.h"

#include "sdk/api/records/record_text.h"

namespace WySdk::Api {

std::optional<WyChannelUserInfo> GetChannelUserInfoEventArgs::GetWyUserInfo(std::string_view text) {
    return ReadRecordText<WyChannelUserInfo>(text, "WyChannelUserInfo");
}

} // namespace WySdk::Api
