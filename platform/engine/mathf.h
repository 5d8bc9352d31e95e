#pragma once
// Scalar helpers with the engine's tolerances. Plain IEEE float arithmetic (the build never
// enables fast-math), so results are the same on every machine.

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::Mathf {

// True when a and b differ by less than a millionth of the larger magnitude, or, near zero, by
// less than eight times the smallest positive (subnormal) float.
inline bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

// value limited to 0..1 (NaN passes through).
inline float Clamp01(float value) {
    if (value < 0.0f) {
        return 0.0f;
    }
    if (value > 1.0f) {
        return 1.0f;
    }
    return value;
}

// a + (b - a) * t with t limited to 0..1.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

// Where value lies between a and b, limited to 0..1; 0 when a == b (no range to place it in).
inline float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

// 1 for zero and positive values (negative zero included), -1 for negative ones.
inline float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

} // namespace engine::Mathf
