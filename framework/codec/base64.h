#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) over OpenSSL.

#include <optional>
#include <string>
#include <string_view>

#include "framework/codec/bytes.h"

namespace MirelFramework {

// The Base64 text of bytes.
std::string ToBase64(ByteSpan bytes);

// The bytes of a Base64 text; nullopt when it is not Base64. Spaces, tabs and line breaks anywhere
// are ignored; the rest must be whole groups of four, with "=" padding only at the end.
std::optional<ByteArray> FromBase64(std::string_view text);

} // namespace MirelFramework
