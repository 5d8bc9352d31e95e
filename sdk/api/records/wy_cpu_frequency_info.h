#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// Current and maximum CPU frequency texts.
struct WyCpuFrequencyInfo {
    std::string CurrentFrequency;
    std::string MaxFrequency;
};
NIB_RECORD(WyCpuFrequencyInfo, CurrentFrequency, MaxFrequency)

} // namespace WySdk::Api
