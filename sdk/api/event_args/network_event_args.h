#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of the network-type query.
struct NetworkEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string Type;
};
NIB_RECORD(NetworkEventArgs, States, Type)

} // namespace WySdk::Api
