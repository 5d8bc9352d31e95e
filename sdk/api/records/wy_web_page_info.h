/*
 * Describes a web page to open: its address, orientation and margins, and the size, image and
 * corner of its close and back buttons.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// A web page to show with its buttons (ShowWebPage).
struct WyWebPageInfo {
    // Page orientations.
    enum class WebOrientationType : std::int32_t { portrait = 0, landscape = 1 };

    // Button corners.
    enum class WebActionButtonPosition : std::int32_t {
        // The value is 2 for the right side plus 1 for the bottom, so rightTop is 2 + 0 = 2 and
        // rightBottom is 2 + 1 = 3.
        leftTop = 0,
        leftBottom = 1,
        rightTop = 2,
        rightBottom = 3
    };

    std::string url;
    std::string orientation;
    std::int32_t marginLeft = 0;
    std::int32_t marginRight = 0;
    std::int32_t marginTop = 0;
    std::int32_t marginBottom = 0;
    // Both buttons start at 60 by 60, while the margins start at 0.
    std::int32_t backWidth = 60;
    std::int32_t backHeight = 60;
    std::int32_t closeWidth = 60;
    std::int32_t closeHeight = 60;
    std::string closeImgPath;
    std::string backImgPath;
    // The corners are texts and start empty, so the record itself picks no corner.
    std::string closePosition;
    std::string backPosition;
};
NIB_RECORD(WyWebPageInfo, url, orientation, marginLeft, marginRight, marginTop, marginBottom, backWidth,
           backHeight, closeWidth, closeHeight, closeImgPath, backImgPath, closePosition, backPosition)
NIB_ENUM_NAMES(WyWebPageInfo::WebOrientationType, portrait, landscape)
NIB_ENUM_NAMES(WyWebPageInfo::WebActionButtonPosition, leftTop, leftBottom, rightTop, rightBottom)

} // namespace WySdk::Api
