#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// A finished screen recording.
struct RecordVideoResult {
    std::string videoPath;
    std::int64_t videoDuration = 0;
};
NIB_RECORD(RecordVideoResult, videoPath, videoDuration)

} // namespace WySdk::Api
