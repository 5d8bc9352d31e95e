#pragma once
// The engine's reader of HTML colour texts.

#include <string_view>

#include "platform/engine/color.h"

namespace engine::ColorUtility {

// Reads "#" followed by RGB, RGBA, RRGGBB or RRGGBBAA hexadecimal digits (either case); a short
// form's digits count twice ("#f80" is "#ff8800"), and a missing alpha is 1. Each channel is its
// byte / 255. Returns false and leaves color as it was for anything else: no "#", other digit
// counts, non-hexadecimal characters, surrounding blanks.
bool TryParseHtmlString(std::string_view text, Color& color);

} // namespace engine::ColorUtility
