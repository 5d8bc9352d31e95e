#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Progress of a game update; byte counts are 32-bit.
struct UpdateEventArgs : EventArgs {
    std::int32_t States = 0;
    std::int32_t SoFarBytes = 0;
    std::int32_t TotalBytes = 0;
};
NIB_RECORD(UpdateEventArgs, States, SoFarBytes, TotalBytes)

} // namespace WySdk::Api
