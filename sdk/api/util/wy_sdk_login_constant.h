#pragma once

#include <cstdint>

#include "platform/engine/enum_names.h"

namespace WySdk::Api {

// Login channels of the SDK's own login dialogs.
struct WySDKLoginConstant {
    // The channel names (spelled LoginChanneName).
    enum class LoginChanneName : std::int32_t {
        guest = 0,
        mobile = 1,
        qq = 2,
        wechat = 3,
        email = 4,
        twitter = 5,
        facebook = 6,
        googleplay = 7,
        apple = 8,
    };
};
NIB_ENUM_NAMES(WySDKLoginConstant::LoginChanneName, guest, mobile, qq, wechat, email, twitter, facebook,
               googleplay, apple)

} // namespace WySdk::Api
