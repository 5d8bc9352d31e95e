#pragma once

#include <string>

#include "sdk/api/text_map.h"

namespace WySdk::Api {

// A single A/B test query (GetABTestInfo), sent as the text of toJsonString.
struct WyABTestRequestInfo {
    std::string gameUserId;
    std::string paramKey;
    std::string defaultValue;
    bool preLabeling = false;
    TextMap attributes;
    std::string requestId;

    // The request text of abInfo (not of this object): every value a JSON string, the flag as
    // "True" or "False", attributes only when the map has entries.
    std::string toJsonString(const WyABTestRequestInfo& abInfo) const;
};

} // namespace WySdk::Api
