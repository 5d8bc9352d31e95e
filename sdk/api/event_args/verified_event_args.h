#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of the identity-verification query (spelled Varified).
struct VerifiedEventArgs : EventArgs {
    bool Varified = false;
    std::int32_t Adult = 0;
    std::int32_t Age = 0;
    std::int32_t Code = 0;
};
NIB_RECORD(VerifiedEventArgs, Varified, Adult, Age, Code)

} // namespace WySdk::Api
