/*
 * Carries a screenshot notice: a status number, an error text and the image's file path rather
 * than its pixels.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// The user took a screenshot.
struct WySDKScreenshotEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string ErrMsg;
    std::string ImageFilePath;
};
NIB_RECORD(WySDKScreenshotEventArgs, States, ErrMsg, ImageFilePath)

} // namespace WySdk::Api
