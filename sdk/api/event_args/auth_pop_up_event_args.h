#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of the consent dialog; States 1 means the user agreed.
struct AuthPopUpEventArgs : EventArgs {
    std::int32_t States = 0;
};
NIB_RECORD(AuthPopUpEventArgs, States)

} // namespace WySdk::Api
