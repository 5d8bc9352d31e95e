#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Headphones were plugged in or out.
struct WyHeadphonesEventArgs : EventArgs {
    std::int32_t LinkStates = 0;
    std::string Type;
};
NIB_RECORD(WyHeadphonesEventArgs, LinkStates, Type)

} // namespace WySdk::Api
