/*
 * Carries the answer to a verification-code request: a status, an error text, the login source and
 * channel, plus cool-down seconds and code length, both 0 until filled.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of a verification-code request.
struct VerifyCodeEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string ErrMsg;
    std::string LoginSource;
    std::string ChannelName;
    std::int32_t CoolDownSeconds = 0;
    std::int32_t CodeLength = 0;
};
NIB_RECORD(VerifyCodeEventArgs, States, ErrMsg, LoginSource, ChannelName, CoolDownSeconds, CodeLength)

} // namespace WySdk::Api
