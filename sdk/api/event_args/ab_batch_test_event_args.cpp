/*
 * Builds the batch result from JSON text step by step: parse, check for an object, read the
 * "results" array, then the three id texts. An empty text returns none without a log entry; the
 * failures found later go through Fail to the SDK logger, which writes only while it is enabled.
 */
#include "sdk/api/event_args/ab_batch_test_event_args.h"

#include <string>

#include "platform/engine/record.h"
#include "sdk/api/callback/callback_text.h"
#include "sdk/api/debug/debuger.h"

namespace WySdk::Api {
namespace {

std::string TextOf(const nlohmann::ordered_json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return {};
    }
    return ValueText(*it).value_or(std::string());
}

void Fail(std::string_view why) {
    Debuger::LogError(std::string("WyABBatchTestResult GetABBatchTestInfo error: ").append(why));
}

} // namespace

std::optional<WyABBatchTestResult> ABBatchTestEventArgs::GetABBatchTestInfo(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto json = engine::ParseJson(text);
    if (!json) {
        Fail("the text is not valid JSON");
        return std::nullopt;
    }
    if (!json->is_object()) {
        Fail("the text is not a JSON object");
        return std::nullopt;
    }
    WyABBatchTestResult result;
    // A missing or null "results" is accepted and leaves result.results at its default; a value of
    // another type fails the whole read.
    if (const auto it = json->find("results"); it != json->end() && !it->is_null()) {
        if (!it->is_array()) {
            Fail("\"results\" is not an array");
            return std::nullopt;
        }
        std::vector<WyABTestResultInfo> results;
        results.reserve(it->size());
        for (const auto& element : *it) {
            WyABTestResultInfo info;
            // One unreadable element drops the whole batch, including the elements already read.
            if (!engine::FromJsonValue(element, info)) {
                Fail("an element of \"results\" is not an object");
                return std::nullopt;
            }
            results.push_back(std::move(info));
        }
        result.results = std::move(results);
    }
    // An id sent as the number 42 becomes "42"; a missing or null one becomes an empty string.
    result.appId = TextOf(*json, "appId");
    result.gameUserId = TextOf(*json, "gameUserId");
    result.requestId = TextOf(*json, "requestId");
    return result;
}

} // namespace WySdk::Api
