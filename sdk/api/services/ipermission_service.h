#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/permission_event_args.h"
#include "sdk/api/events/sdk_event.h"

namespace WySdk::Api {

// Runtime permissions.
class IPermissionService {
public:
    virtual ~IPermissionService() = default;

    virtual ResultEventList<PermissionEventArgs>& OnRequestPermissionResult() = 0;

    virtual void RequestPermissions(const std::vector<std::string>& permissions) = 0;
    virtual void RequestPermissions(const std::vector<std::string>& permissions,
                                    const std::string& content) = 0;
    virtual bool HasPermissions(const std::vector<std::string>& permissions) = 0;
    virtual void OpenSettingAuthorization() = 0;
};

} // namespace WySdk::Api
