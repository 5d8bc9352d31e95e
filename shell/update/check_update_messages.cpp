/*
 * Builds the update-check request text and turns an answer text into typed records, yielding
 * either both records or nothing.
 */
#include "shell/update/check_update_messages.h"

namespace NibGame {

std::string CheckUpdateRequestText(const RequestHeader& header, const CheckUpdateParam& param) {
    return "[" + engine::ToJson(header) + ",[" + engine::ToJson(param) + "]]";
}

std::optional<CheckUpdateAnswer> ParseCheckUpdateAnswer(std::string_view text) {
    const auto json = engine::ParseJson(text);
    if (!json || !json->is_array() || json->size() < 2) {
        return std::nullopt;
    }
    const auto& results = (*json)[1];
    if (!results.is_array() || results.empty()) {
        return std::nullopt;
    }
    CheckUpdateAnswer answer;
    // Both records must convert; a partly filled answer is dropped, so callers never see one half
    // alone.
    if (!engine::FromJsonValue((*json)[0], answer.header) ||
        !engine::FromJsonValue(results[0], answer.result)) {
        return std::nullopt;
    }
    return answer;
}

} // namespace NibGame
