#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of a permission request.
struct PermissionEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string Granted;
};
NIB_RECORD(PermissionEventArgs, States, Granted)

} // namespace WySdk::Api
