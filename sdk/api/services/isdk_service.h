#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/add_favorites_event_args.h"
#include "sdk/api/event_args/lifecycle_change_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"

namespace WySdk::Api {

// Start-up of the native SDK and application-level notices.
class ISdkService {
public:
    virtual ~ISdkService() = default;

    WYSDK_SDK_SERVICE_EVENTS(WYSDK_PURE_EVENT_ACCESSOR)

    virtual void InitWithCallback() = 0;
};

} // namespace WySdk::Api
