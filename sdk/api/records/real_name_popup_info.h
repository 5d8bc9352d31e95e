#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// The real-name pop-up to show.
struct RealNamePopupInfo {
    std::string title;
    std::string content;
    std::string mode;
    std::string url;
};
NIB_RECORD(RealNamePopupInfo, title, content, mode, url)

} // namespace WySdk::Api
