#pragma once
// Interned texts with 1-based integer ids that scripts pass instead of texts.

#include <cstdint>
#include <string>

namespace NibGame {

class StringCache {
public:
    // The id of s: its existing id, or the next one (ids start at 1 and are never reused).
    static std::int32_t Register(const std::string& s);
    // The text of id i; throws engine::ArgumentError for an id Register never returned.
    static const std::string& Get(std::int32_t i);
};

} // namespace NibGame
