#pragma once
// Compiled regular expressions shared by pattern text, so each pattern is compiled once.
// Thread-safe.

#include <cstddef>
#include <memory>
#include <regex>
#include <string_view>

namespace engine {

// Patterns kept at most; the oldest one is dropped to make room (holders keep theirs).
inline constexpr std::size_t kRegexCacheCapacity = 256;
// Longer patterns are refused: the library's compiler recurses per nesting level, and a deeply
// nested pattern from content data must not overflow the stack.
inline constexpr std::size_t kMaxRegexPatternLength = 1024;

// pattern compiled as an ECMAScript regular expression (a match anywhere unless anchored, "+?"
// lazy), shared with every other caller of the same text. Null for a pattern that does not
// compile or is too long; that is logged as a warning once while the pattern stays cached.
std::shared_ptr<const std::regex> CachedRegex(std::string_view pattern);

} // namespace engine
