#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// The consent dialog to show (ShowAuthDialog).
struct WyAuthPopUpInfo {
    std::string title;
    std::string content;
    std::string confirm;
    std::string cancel;
    bool showCancel = false;
};
NIB_RECORD(WyAuthPopUpInfo, title, content, confirm, cancel, showCancel)

} // namespace WySdk::Api
