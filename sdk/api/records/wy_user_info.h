#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// The platform account of a login or binding result.
struct WyUserInfo {
    std::string channelUserName;
    std::string channelToken;
    std::string headimgurl;
    std::string qovToken;
    std::string expireTime;
    std::string sdkUid;
    std::string unionid;
};
NIB_RECORD(WyUserInfo, channelUserName, channelToken, headimgurl, qovToken, expireTime, sdkUid, unionid)

} // namespace WySdk::Api
