/*
 * Abstract contract for sending analytics and reading back the identifiers that go with them. It
 * declares no events, so the getters answer directly and the sending calls report no outcome.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/events/sdk_event.h"
#include "sdk/api/text_map.h"

namespace WySdk::Api {

// Analytics (data collection).
class IDcService {
public:
    virtual ~IDcService() = default;

    virtual void InitDc(const std::string& dcHost) = 0;
    virtual void DC(const std::string& ac_type, const TextMap& dicExtract) = 0;
    virtual std::string GetDcPlatform() = 0;
    virtual std::string GetDcCommonInfo() = 0;
    // Both maps have the same type; the events come first and their parameters second.
    virtual void TrackEventAnalytics(const TextMap& events, const TextMap& eventParameters) = 0;
    virtual std::int32_t GetDcSeqId() = 0;
    virtual void ClearDeepLinkData() = 0;
};

} // namespace WySdk::Api
