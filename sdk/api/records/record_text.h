#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/errors.h"
#include "platform/engine/record.h"

namespace WySdk::Api {

// A record read by field name from its JSON text; none for an empty text. Throws engine::FormatError
// (naming the record, never quoting the text) when the text is not a JSON object.
template <class T> std::optional<T> ReadRecordText(std::string_view text, std::string_view recordName) {
    if (text.empty()) {
        return std::nullopt;
    }
    T record{};
    if (!engine::FromJson(text, record)) {
        throw engine::FormatError(std::string(recordName) + ": the text is not a JSON object");
    }
    return record;
}

} // namespace WySdk::Api
