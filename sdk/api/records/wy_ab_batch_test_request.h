#pragma once

#include <string>
#include <vector>

#include "sdk/api/text_map.h"

namespace WySdk::Api {

// A batch A/B test query (GetABBatchTestInfo), sent as the text of toJsonString.
struct WyABBatchTestRequest {
    std::string gameUserId;
    std::vector<std::string> paramKeys;
    std::string defaultValue;
    TextMap attributes;
    std::string requestId;

    // The request text of abInfo (not of this object): paramKeys travels as a JSON string holding an
    // array text, an empty key leaves its position empty; attributes only when the map has entries.
    std::string toJsonString(const WyABBatchTestRequest& abInfo) const;
};

} // namespace WySdk::Api
