/*
 * Carries a local notification's status number and id, both 0 until filled, and lists both in
 * NIB_RECORD.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of a local notification.
struct LocalNotificationEventArgs : EventArgs {
    std::int32_t States = 0;
    std::int32_t LocalNotificationId = 0;
};
NIB_RECORD(LocalNotificationEventArgs, States, LocalNotificationId)

} // namespace WySdk::Api
