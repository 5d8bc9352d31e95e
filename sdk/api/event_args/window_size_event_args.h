#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// The window size changed; the one argument class without the common base.
struct WindowSizeEventArgs {
    std::int32_t States = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};
NIB_RECORD(WindowSizeEventArgs, States, Width, Height)

} // namespace WySdk::Api
