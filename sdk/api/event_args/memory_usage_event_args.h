#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of the memory-usage query.
struct MemoryUsageEventArgs : EventArgs {
    std::int64_t MemoryUsageInfo = 0;
};
NIB_RECORD(MemoryUsageEventArgs, MemoryUsageInfo)

} // namespace WySdk::Api
