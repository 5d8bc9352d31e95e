#pragma once

#include <string>
#include <string_view>

#include "sdk/api/text_map.h"

namespace WySdk::Api::ab_request_text {

// Appends text as the contents of a JSON string (quotation marks, backslashes and control
// characters escaped; other bytes as they are).
void AppendEscaped(std::string& out, std::string_view text);
// Appends "key":"value", with both escaped.
void AppendMember(std::string& out, std::string_view key, std::string_view value);
// Closes a request text: the attributes member when the map has entries, then "}".
void Finish(std::string& out, const TextMap& attributes);

} // namespace WySdk::Api::ab_request_text
