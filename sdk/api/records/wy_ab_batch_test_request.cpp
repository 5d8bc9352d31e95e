/*
 * Writes a batch A/B query as JSON text using the shared append helpers, with the key list packed
 * into a string member that the reader must parse a second time.
 */
#include "sdk/api/records/wy_ab_batch_test_request.h"

#include "sdk/api/records/ab_request_text.h"

namespace WySdk::Api {

std::string WyABBatchTestRequest::toJsonString(const WyABBatchTestRequest& abInfo) const {
    using namespace ab_request_text;
    std::string out = "{";
    AppendMember(out, "gameUserId", abInfo.gameUserId);
    AppendMember(out, "defaultValue", abInfo.defaultValue);
    AppendMember(out, "requestId", abInfo.requestId);
    if (!abInfo.paramKeys.empty()) {
        // The array text itself, then escaped once more as the member's string value.
        std::string array = "[";
        // The comma depends on position alone, so the keys a, empty, b give ["a",,"b"] and b stays
        // third. AppendMember then escapes these quotation marks again.
        for (std::size_t i = 0; i < abInfo.paramKeys.size(); ++i) {
            if (!abInfo.paramKeys[i].empty()) {
                array += '"';
                AppendEscaped(array, abInfo.paramKeys[i]);
                array += '"';
            }
            if (i + 1 < abInfo.paramKeys.size()) {
                array += ',';
            }
        }
        array += ']';
        AppendMember(out, "paramKeys", array);
    }
    Finish(out, abInfo.attributes);
    return out;
}

} // namespace WySdk::Api
