/*
 * Widens floats through their shortest decimal text and serialises JSON trees for the record
 * writer.
 */
#include "platform/engine/record.h"

#include <charconv>

namespace engine {

namespace record_detail {
double FloatAsDouble(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = static_cast<double>(value);
    // For 0.1f this parses "0.1"; the plain cast would print as 0.10000000149011612.
    std::from_chars(text, written.ptr, result);
    return result;
}
} // namespace record_detail

std::string DumpJson(const nlohmann::ordered_json& json, int indent) {
    // The default strict handler would throw on invalid UTF-8.
    return json.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace engine
