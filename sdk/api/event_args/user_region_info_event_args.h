#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of the user-region query; stored by property name, so names and order are fixed.
struct UserRegionInfoEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string Message;
    std::int32_t Age = 0;
    std::int32_t LimitedAge = 0;
    std::string Country;
    bool IsReported = false;
};
NIB_RECORD(UserRegionInfoEventArgs, States, Message, Age, LimitedAge, Country, IsReported)

} // namespace WySdk::Api
