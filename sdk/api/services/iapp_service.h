/*
 * Abstract contract for actions on the running application and the system screens around it. Apart
 * from the cache path, which is returned directly, the operations give no result to the caller.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/enums/wy_locale_language_code.h"
#include "sdk/api/event_args/memory_usage_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"
#include "sdk/api/records/wy_community_info.h"

namespace WySdk::Api {

// Application-level services: process, memory, community, store review, language.
class IAppService {
public:
    virtual ~IAppService() = default;

    WYSDK_APP_SERVICE_EVENTS(WYSDK_PURE_EVENT_ACCESSOR)

    virtual void KillProcess() = 0;
    // Returns nothing, so the figures cannot be read from the call; the memory usage event
    // arguments are the type that carries them.
    virtual void GetMemoryUsage() = 0;
    virtual void ShowCommunity(const WyCommunityInfo& userInfo) = 0;
    virtual void OpenStoreReview() = 0;
    virtual void SetDefaultLanguage(WYLocaleLanguageCode languageCode) = 0;
    virtual std::string GetCachePath() = 0;
    virtual void OpenSettingWIFI() = 0;
    virtual void OpenStorageSetting() = 0;
};

} // namespace WySdk::Api
