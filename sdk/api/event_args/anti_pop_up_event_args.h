#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of the minor-protection pop-up.
struct AntiPopUpEventArgs : EventArgs {
    std::int32_t States = 0;
};
NIB_RECORD(AntiPopUpEventArgs, States)

} // namespace WySdk::Api
