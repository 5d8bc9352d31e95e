/*
 * Declares the abstract contract for asking for and checking permissions. A request returns void,
 * so its outcome can't be read at the call, while HasPermissions answers at once with a bool for
 * the whole list.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/permission_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"

namespace WySdk::Api {

// Runtime permissions.
class IPermissionService {
public:
    virtual ~IPermissionService() = default;

    WYSDK_PERMISSION_SERVICE_EVENTS(WYSDK_PURE_EVENT_ACCESSOR)

    virtual void RequestPermissions(const std::vector<std::string>& permissions) = 0;
    virtual void RequestPermissions(const std::vector<std::string>& permissions,
                                    const std::string& content) = 0;
    virtual bool HasPermissions(const std::vector<std::string>& permissions) = 0;
    virtual void OpenSettingAuthorization() = 0;
};

} // namespace WySdk::Api
