#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/add_favorites_event_args.h"
#include "sdk/api/event_args/lifecycle_change_event_args.h"
#include "sdk/api/events/sdk_event.h"

namespace WySdk::Api {

// Start-up of the native SDK and application-level notices.
class ISdkService {
public:
    virtual ~ISdkService() = default;

    virtual ResultEventList<LifecycleChangeEventArgs>& OnLifecycleChange() = 0;
    virtual ResultEventList<AddFavoritesEventArgs>& OnAddFavoritesResult() = 0;

    virtual void InitWithCallback() = 0;
};

} // namespace WySdk::Api
