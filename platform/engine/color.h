#pragma once
// Colours: four float channels in 0..1, written and read as records by channel name.

#include "platform/engine/record.h"

namespace engine {

// A colour with red, green, blue and alpha channels, each nominally in 0..1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    friend bool operator==(const Color&, const Color&) = default;
};
NIB_RECORD(Color, r, g, b, a)

} // namespace engine
