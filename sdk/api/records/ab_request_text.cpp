/*
 * Builds JSON object text by appending to a caller's string. The caller writes the opening brace,
 * adds members with AppendMember, each ending in a comma, and calls Finish once to drop the last
 * comma and close the object.
 */
#include "sdk/api/records/ab_request_text.h"

#include <cstdio>

namespace WySdk::Api::ab_request_text {

// Adds to out without clearing it; text must not point into out, because growing the string may
// move its buffer.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x",
                              static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += code;
            } else {
                out += c;
            }
        }
    }
}

void AppendMember(std::string& out, std::string_view key, std::string_view value) {
    out += '"';
    AppendEscaped(out, key);
    out += "\":\"";
    AppendEscaped(out, value);
    out += "\",";
}

// Needs at least one member in out already: with no attributes, pop_back would otherwise remove
// the opening brace. For example {"a":"1", becomes {"a":"1"}.
void Finish(std::string& out, const TextMap& attributes) {
    if (!attributes.empty()) {
        out += "\"attributes\":{";
        for (const auto& [key, value] : attributes) {
            AppendMember(out, key, value);
        }
        out.pop_back(); // the comma after the last entry
        out += '}';
    } else {
        out.pop_back(); // the comma after the last member
    }
    out += '}';
}

} // namespace WySdk::Api::ab_request_text
