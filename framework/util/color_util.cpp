/*
 * Converts colours to and from packed integers and text. Text is trimmed and parsed by ParseHex32,
 * then split into channels by the integer HexToColor; HTML colours join that path after their "#"
 * is dropped. The way back packs alpha first, so its result does not feed HexToColor directly.
 */
#include "framework/util/color_util.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/errors.h"

namespace MirelFramework {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Parses hexadecimal digits as an unsigned 32-bit number (leading zeros do not count toward the limit).
std::uint32_t ParseHex32(std::string_view text) {
    const std::string_view digits = Trim(text);
    if (digits.empty()) {
        throw engine::FormatError("Could not parse \"" + std::string(text) + "\" as a hexadecimal number");
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) {
            throw engine::FormatError("Could not parse \"" + std::string(text) +
                                      "\" as a hexadecimal number");
        }
        value = value * 16 + static_cast<std::uint64_t>(d);
        // Checked after each digit, so the value before a step fits 32 bits and the multiplication
        // cannot overflow 64.
        if (value > 0xFFFFFFFFu) {
            throw engine::ArgumentError("\"" + std::string(text) +
                                        "\" is too large for an unsigned 32-bit number");
        }
    }
    return static_cast<std::uint32_t>(value);
}

float Channel(std::uint32_t value, int shift) {
    return static_cast<float>((value >> shift) & 0xFFu) / 255.0f;
}

std::uint32_t Byte(float channel) {
    // NaN clamps to 0 as well.
    const float clamped = channel >= 0.0f ? std::min(channel, 1.0f) : 0.0f;
    // The fraction is cut off, not rounded: 0.5 gives 127.5 and becomes 127.
    return static_cast<std::uint32_t>(clamped * 255.0f);
}

} // namespace

engine::Color ColorUtil::HexToColor(std::uint32_t hexVal) {
    return {Channel(hexVal, 24), Channel(hexVal, 16), Channel(hexVal, 8), Channel(hexVal, 0)};
}

engine::Color ColorUtil::HexToColor(std::string_view hexStr) {
    if (hexStr.empty()) {
        return {1, 1, 1, 1};
    }
    return HexToColor(ParseHex32(hexStr));
}

engine::Color ColorUtil::HTMLColorToColor(std::string_view htmlColor) {
    while (!htmlColor.empty() && htmlColor.front() == '#') {
        htmlColor.remove_prefix(1);
    }
    // Six digits are RRGGBB: shift them into RRGGBBAA with alpha 255.
    if (Trim(htmlColor).size() == 6) {
        // "FF8000" becomes 0xFF8000FF: red 1, green 128/255, blue 0, alpha 1.
        return HexToColor((ParseHex32(htmlColor) << 8) | 0xFFu);
    }
    // A lone "#" is empty by now and gives opaque white. Short forms are not expanded: "FFF" is
    // read as 0x00000FFF, with red and green 0, blue 15/255 and alpha 1.
    return HexToColor(htmlColor);
}

std::uint32_t ColorUtil::ColorToHex(const engine::Color& c) {
    // Opaque red packs to 0xFFFF0000, whereas HexToColor reads opaque red from 0xFF0000FF.
    return (Byte(c.a) << 24) | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
}

std::string ColorUtil::ColorToHexString(const engine::Color& c) {
    // Eight digits and the terminating zero; "%08X" pads with zeros, so a colour with alpha 0
    // keeps its full width.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(ColorToHex(c)));
    return text;
}

} // namespace MirelFramework
