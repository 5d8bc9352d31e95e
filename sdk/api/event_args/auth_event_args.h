#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of an authorisation request.
struct AuthEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string Message;
};
NIB_RECORD(AuthEventArgs, States, Message)

} // namespace WySdk::Api
