#pragma once

#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// The icons of a local notification.
struct WyIconParams {
    WyIconParams(std::string smallIcon, std::string largeIcon)
        : smallIcon(std::move(smallIcon)), largeIcon(std::move(largeIcon)) {}

    std::string smallIcon;
    std::string largeIcon;
};
NIB_RECORD(WyIconParams, smallIcon, largeIcon)

} // namespace WySdk::Api
