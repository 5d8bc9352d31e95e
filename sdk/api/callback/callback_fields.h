#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace WySdk::Api {

// The field readers over one native callback object: a key whose value is null counts as absent.
class CallbackFields {
public:
    explicit CallbackFields(const nlohmann::ordered_json& object) : object_(object) {}

    // Whether the key is present with a value other than null.
    bool Has(const char* key) const;
    // The value's text form; none when absent.
    std::optional<std::string> Raw(const char* key) const;
    // The text form; "" when absent.
    std::string Text(const char* key) const;
    // A 32-bit integer; absentValue when absent, 0 when the text is no such integer.
    std::int32_t Int(const char* key, std::int32_t absentValue = 0) const;
    // A 64-bit integer; 0 when absent or not an integer.
    std::int64_t Int64(const char* key) const;
    // True exactly when the text form is "true".
    bool Bool(const char* key) const;
    // Whether the text form is exactly "1" (the success test of the A/B results).
    bool IsOne(const char* key) const;

private:
    const nlohmann::ordered_json& object_;
};

} // namespace WySdk::Api
