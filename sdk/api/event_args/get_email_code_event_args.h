/*
 * Carries the answer to an e-mail code request; both times are 64-bit, unlike the 32-bit States,
 * and hold 0 until they are set.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of an e-mail code request.
struct GetEmailCodeEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string Message;
    std::int64_t ExpireTime = 0;
    std::int64_t CooldownTime = 0;
};
NIB_RECORD(GetEmailCodeEventArgs, States, Message, ExpireTime, CooldownTime)

} // namespace WySdk::Api
