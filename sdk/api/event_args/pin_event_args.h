#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of saving or resetting the minor-protection PIN.
struct PinEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string Message;
    std::string Pin;
};
NIB_RECORD(PinEventArgs, States, Message, Pin)

} // namespace WySdk::Api
