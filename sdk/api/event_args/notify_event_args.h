/*
 * Carries a push notification's text in a single field, which is empty until filled.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// A push notification.
struct NotifyEventArgs : EventArgs {
    std::string Message;
};
NIB_RECORD(NotifyEventArgs, Message)

} // namespace WySdk::Api
