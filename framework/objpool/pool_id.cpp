/*
 * Turns a text or a C++ type into a 32-bit pool key. Text is decoded from UTF-8 into UTF-16 units,
 * which Hash then mixes in two alternating lanes, so the key depends on 16-bit units and not on
 * bytes. The arithmetic is unsigned and wraps on overflow; only the final sum becomes signed.
 */
#include "framework/objpool/pool_id.h"

#include <typeindex>
#include <vector>

#include "platform/engine/object.h"

namespace MirelFramework {
namespace {

// The UTF-16 code units of UTF-8 text.
std::vector<std::uint16_t> Utf16Units(std::string_view text) {
    std::vector<std::uint16_t> units;
    units.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t length = 1;
        // Checks the bounds before reading, so a sequence cut off at the end of the text falls
        // through to U+FFFD and advances one byte.
        auto cont = [&](std::size_t k) {
            return i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        };
        auto bits = [&](std::size_t k) { return static_cast<std::uint32_t>(text[i + k]) & 0x3F; };
        if (b0 < 0x80) {
            cp = b0;
        } else if (b0 >= 0xC2 && b0 < 0xE0 && cont(1)) {
            // Lead bytes start at 0xC2 because 0xC0 and 0xC1 could only encode values below 0x80.
            // Example: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
            cp = ((b0 & 0x1Fu) << 6) | bits(1);
            length = 2;
        } else if (b0 >= 0xE0 && b0 < 0xF0 && cont(1) && cont(2)) {
            cp = ((b0 & 0x0Fu) << 12) | (bits(1) << 6) | bits(2);
            length = 3;
            // Overlong forms and surrogates are refused, but length stays 3, so the whole sequence
            // becomes a single U+FFFD.
            if (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000)) {
                cp = 0xFFFD;
            }
        } else if (b0 >= 0xF0 && b0 < 0xF5 && cont(1) && cont(2) && cont(3)) {
            cp = ((b0 & 0x07u) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
            length = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) {
                cp = 0xFFFD;
            }
        }
        i += length;
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00.
            cp -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(cp));
        }
    }
    return units;
}

} // namespace

PoolId::PoolId(const std::type_info& type)
    : id(static_cast<std::int32_t>(std::type_index(type).hash_code())), desc(engine::FullTypeName(type)) {}

std::int32_t PoolId::Hash(std::string_view text) {
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    const auto units = Utf16Units(text);
    for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i) {
        // For "abc", a and c go into h1 and b into h2.
        if (i % 2 == 0) {
            h1 = (h1 * 33u) ^ units[i];
        } else {
            h2 = (h2 * 33u) ^ units[i];
        }
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

} // namespace MirelFramework
