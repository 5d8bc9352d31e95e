#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of an age report or an age-limit query.
struct AgeLimitEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string Message;
    bool ParentalControls = false;
    std::string RemainingMonthlyAmount;
};
NIB_RECORD(AgeLimitEventArgs, States, Message, ParentalControls, RemainingMonthlyAmount)

} // namespace WySdk::Api
