/*
 * Plain data holder for a user's profile on a login channel, with its fields listed for the record
 * macro.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// The login channel's profile of the user.
struct WyChannelUserInfo {
    std::string channelUid;
    std::string channelNickName;
    std::string avatarUrl;
    // The one numeric field; 0 until somebody fills it.
    std::int32_t gender = 0;
    std::string province;
    std::string city;
    std::string country;
    std::string language;
};
NIB_RECORD(WyChannelUserInfo, channelUid, channelNickName, avatarUrl, gender, province, city, country,
           language)

} // namespace WySdk::Api
