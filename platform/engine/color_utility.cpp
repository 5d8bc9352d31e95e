/*
 * Turns the hexadecimal digits of an HTML colour text into float channels, gathering them as whole
 * bytes first so that color is written only after every digit has proved valid.
 */
#include "platform/engine/color_utility.h"

#include <array>

namespace engine::ColorUtility {
namespace {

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

} // namespace

bool TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty() || text.front() != '#') {
        return false;
    }
    const std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return false;
    }
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 255, so the three-channel forms, which never reach index 3, come out opaque.
    std::array<int, 4> bytes{0, 0, 0, 255};
    for (std::size_t i = 0; i < channels; ++i) {
        const int high = HexDigit(digits[shortForm ? i : 2 * i]);
        const int low = shortForm ? high : HexDigit(digits[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // In "#f80" the 8 serves as both high and low: 8 * 16 + 8 = 136, the same as "88".
        bytes[i] = high * 16 + low;
    }
    color = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    return true;
}

} // namespace engine::ColorUtility
