#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of a PIN verification of the minor protection.
struct AntiAddictionEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string Message;
};
NIB_RECORD(AntiAddictionEventArgs, States, Message)

} // namespace WySdk::Api
