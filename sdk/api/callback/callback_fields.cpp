/*
 * Looks up keys in a JSON object held by reference, so that object must outlive the reader. The
 * typed readers all go through Raw, which turns the value into text first; the number 1, the
 * double 1.0 and the string "1" therefore read alike.
 */
#include "sdk/api/callback/callback_fields.h"

#include "sdk/api/callback/callback_text.h"

namespace WySdk::Api {

bool CallbackFields::Has(const char* key) const {
    const auto it = object_.find(key);
    return it != object_.end() && !it->is_null();
}

std::optional<std::string> CallbackFields::Raw(const char* key) const {
    const auto it = object_.find(key);
    if (it == object_.end()) {
        return std::nullopt;
    }
    return ValueText(*it);
}

std::string CallbackFields::Text(const char* key) const {
    return Raw(key).value_or(std::string());
}

std::int32_t CallbackFields::Int(const char* key, std::int32_t absentValue) const {
    const auto text = Raw(key);
    // With absentValue -1, a missing or null key gives -1, while the text "abc" gives 0.
    if (!text) {
        return absentValue;
    }
    std::int32_t value = 0;
    return ParseInt32(*text, value) ? value : 0;
}

std::int64_t CallbackFields::Int64(const char* key) const {
    const auto text = Raw(key);
    std::int64_t value = 0;
    return text && ParseInt64(*text, value) ? value : 0;
}

bool CallbackFields::Bool(const char* key) const {
    return Raw(key) == "true";
}

bool CallbackFields::IsOne(const char* key) const {
    return Raw(key) == "1";
}

} // namespace WySdk::Api
