#pragma once
// Conversions between packed integers, hexadecimal text and engine colours.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/color.h"

namespace MirelFramework {

// Static conversions between packed RRGGBBAA / AARRGGBB integers, hex text and engine colours.
class ColorUtil {
public:
    // Reads the integer as RRGGBBAA, each byte divided by 255.
    static engine::Color HexToColor(std::uint32_t hexVal);
    // Empty text gives opaque white; otherwise up to eight hex digits (no prefix, surrounding
    // blanks allowed) read as RRGGBBAA. Throws engine::FormatError for text that is not hexadecimal
    // and engine::ArgumentError for more than eight digits.
    static engine::Color HexToColor(std::string_view hexStr);
    // Drops every leading "#"; six digits read as RRGGBB with alpha 1, anything else as HexToColor.
    static engine::Color HTMLColorToColor(std::string_view htmlColor);
    // Packs the channels, clamped to 0..1 and times 255 truncated, as AARRGGBB (the reverse byte
    // order of HexToColor's RRGGBBAA).
    static std::uint32_t ColorToHex(const engine::Color& c);
    // ColorToHex as eight upper-case hexadecimal digits.
    static std::string ColorToHexString(const engine::Color& c);
};

} // namespace MirelFramework
