#pragma once
// The localised texts the loading page shows, kept apart so the page needs one lookup only.

#include <string>

namespace NibGame {

// The key of the default "loading" line.
inline constexpr const char* kLoadingTextKey = "k.loading";

// The localised text of kLoadingTextKey in the current language.
std::string LocalizedLoadingText();

} // namespace NibGame
