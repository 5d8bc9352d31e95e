/*
 * Declares the abstract contract for sharing: ShareTo takes the whole request as one record, and
 * listeners attach through the table's event accessors or the separate list returned by
 * OnShareListener.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/share_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"
#include "sdk/api/events/share_listener_event.h"
#include "sdk/api/records/wy_share_info.h"

namespace WySdk::Api {

// Sharing.
class IShareService {
public:
    virtual ~IShareService() = default;

    WYSDK_SHARE_SERVICE_EVENTS(WYSDK_PURE_EVENT_ACCESSOR)
    virtual ShareListenerEventList& OnShareListener() = 0;

    virtual void ShareTo(const WyShareInfo& shareInfo) = 0;
};

} // namespace WySdk::Api
