/*
 * Writes a single A/B query as JSON text through the shared append helpers, in a fixed member
 * order.
 */
#include "sdk/api/records/wy_ab_test_request_info.h"

#include "sdk/api/records/ab_request_text.h"

namespace WySdk::Api {

std::string WyABTestRequestInfo::toJsonString(const WyABTestRequestInfo& abInfo) const {
    using namespace ab_request_text;
    std::string out = "{";
    AppendMember(out, "gameUserId", abInfo.gameUserId);
    AppendMember(out, "paramKey", abInfo.paramKey);
    AppendMember(out, "preLabeling", abInfo.preLabeling ? "True" : "False");
    AppendMember(out, "defaultValue", abInfo.defaultValue);
    AppendMember(out, "requestId", abInfo.requestId);
    // Must come last: it removes the comma left by requestId or, when there are attributes,
    // follows it with them.
    Finish(out, abInfo.attributes);
    return out;
}

} // namespace WySdk::Api
