#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of the exit-game request.
struct ExitEventArgs : EventArgs {
    std::int32_t States = 0;
    bool isShow = false;
};
NIB_RECORD(ExitEventArgs, States, isShow)

} // namespace WySdk::Api
