/*
 * Declares the abstract contract for unbinding the account: one call without arguments or return
 * value, plus the event accessors from the table.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/un_bind_account_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"

namespace WySdk::Api {

// Unbinding the account.
class IUnBindService {
public:
    virtual ~IUnBindService() = default;

    WYSDK_UN_BIND_SERVICE_EVENTS(WYSDK_PURE_EVENT_ACCESSOR)

    virtual void UnBindAccount() = 0;
};

} // namespace WySdk::Api
