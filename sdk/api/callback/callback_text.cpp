/*
 * Turns JSON values into text and reads integers back from text. ParseInt32 and ParseInt64 share
 * ParseInteger, which trims blanks, handles the sign and writes its output only once the whole
 * text has been accepted, so a failed read leaves the caller's value as it was.
 */
#include "sdk/api/callback/callback_text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/engine/record.h"

namespace WySdk::Api {
namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

template <class T> bool ParseInteger(std::string_view text, T& out) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes a minus but no plus, so the plus is stripped by hand; without this
        // check "+-5" would read as -5.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters, as in "12a", where from_chars alone would accept
    // the 12; the error covers a text without digits and a value outside T's range.
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

std::optional<std::string> ValueText(const nlohmann::ordered_json& value) {
    using Type = nlohmann::ordered_json::value_t;
    switch (value.type()) {
    case Type::null:
    case Type::discarded:
        return std::nullopt;
    case Type::string:
        return value.get_ref<const std::string&>();
    case Type::boolean:
        return std::string(value.get<bool>() ? "True" : "False");
    case Type::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case Type::number_unsigned: {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::string("0");
        }
        return std::to_string(v);
    }
    case Type::number_float: {
        const double v = value.get<double>();
        // Whole values read as their digits; others keep a fraction or exponent and so fail every
        // integer field.
        if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < 1e15) {
            // Below 1e15 a double holds whole numbers exactly and the cast cannot overflow: 3.0
            // gives "3", while 2.5 goes on to DumpJson.
            return std::to_string(static_cast<std::int64_t>(v));
        }
        return engine::DumpJson(value);
    }
    default:
        return engine::DumpJson(value);
    }
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool ParseInt32(std::string_view text, std::int32_t& out) {
    return ParseInteger(text, out);
}

bool ParseInt64(std::string_view text, std::int64_t& out) {
    return ParseInteger(text, out);
}

} // namespace WySdk::Api
