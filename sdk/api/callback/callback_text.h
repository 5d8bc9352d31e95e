#pragma once
// Text forms of native callback values and the integer readers over them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace WySdk::Api {

// The text form of a JSON value: a string's characters, an integer's decimal digits ("0" when it is no
// valid 64-bit integer), a whole double without a fraction ("2"), true and false as "True" and "False",
// an object or array as its compact JSON; none for null.
std::optional<std::string> ValueText(const nlohmann::ordered_json& value);

// text without leading and trailing white space (space, tab, line feed, vertical tab, form feed, CR).
std::string_view TrimBlanks(std::string_view text);

// Reads a decimal integer with an optional sign and surrounding white space; false when the text is
// not such an integer or it is out of range.
bool ParseInt32(std::string_view text, std::int32_t& out);
bool ParseInt64(std::string_view text, std::int64_t& out);

} // namespace WySdk::Api
