/*
 * Declares the abstract contract for push topics and the notification setting;
 * IsNotificationEnabled answers directly, while the other two operations return nothing.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/notify_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"

namespace WySdk::Api {

// Push notifications.
class IPushService {
public:
    virtual ~IPushService() = default;

    WYSDK_PUSH_SERVICE_EVENTS(WYSDK_PURE_EVENT_ACCESSOR)

    virtual void SetPushTopics(const std::vector<std::string>& topics) = 0;
    virtual bool IsNotificationEnabled() = 0;
    virtual void GotoNotificationSet() = 0;
};

} // namespace WySdk::Api
