#pragma once
// The byte types of the codecs: owned byte arrays and read-only views of bytes.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace MirelFramework {

// An owned array of bytes.
using ByteArray = std::vector<std::uint8_t>;
// A read-only view of bytes.
using ByteSpan = std::span<const std::uint8_t>;

// The bytes of a text, as stored (UTF-8 for the texts of this system).
inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The bytes as a text, unchanged.
inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace MirelFramework
