#pragma once

#include <cstdint>

#include "platform/engine/enum_names.h"

namespace WySdk::Api {

// Colours of a Debuger line.
enum class LogColor : std::int32_t { red = 0, blue = 1, green = 2, yellow = 3 };
NIB_ENUM_NAMES(LogColor, red, blue, green, yellow)

} // namespace WySdk::Api
