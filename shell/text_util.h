#pragma once
// Small text helpers the shell shares.

#include <string>
#include <string_view>
#include <vector>

namespace NibGame {

// Whether a and b are equal ignoring ASCII letter case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// text without leading and trailing spaces, tabs and line breaks.
std::string TrimSpaces(std::string_view text);
// Splits text on "," keeping empty items ("a,,b" gives three).
std::vector<std::string> SplitByComma(std::string_view text);

} // namespace NibGame
