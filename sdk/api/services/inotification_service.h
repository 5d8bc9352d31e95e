/*
 * Declares the abstract contract for sending a local notification and for cancelling one by its
 * integer id or all at once; the operations return nothing, and the event accessors come from the
 * event table's macro list.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/local_notification_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"
#include "sdk/api/records/wy_local_notification_params.h"

namespace WySdk::Api {

// Local notifications.
class INotificationService {
public:
    virtual ~INotificationService() = default;

    WYSDK_NOTIFICATION_SERVICE_EVENTS(WYSDK_PURE_EVENT_ACCESSOR)

    virtual void SendLocalNotification(const WyLocalNotificationParams& notificationParams) = 0;
    virtual void CancelLocalNotification(std::int32_t id) = 0;
    virtual void CancelAllLocalNotification() = 0;
};

} // namespace WySdk::Api
