#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/un_bind_account_event_args.h"
#include "sdk/api/events/sdk_event.h"

namespace WySdk::Api {

// Unbinding the account.
class IUnBindService {
public:
    virtual ~IUnBindService() = default;

    virtual ResultEventList<UnBindAccountEventArgs>& OnUnBindAccount() = 0;

    virtual void UnBindAccount() = 0;
};

} // namespace WySdk::Api
