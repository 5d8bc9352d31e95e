#pragma once
// How a clip is sampled between its keys.

#include <cstdint>

namespace AclBridge {

enum class KeyframeInterpolationMode : std::uint8_t {
    Interpolate = 0, // blend the two keys around the time (rotations by nlerp)
    Floor = 1,       // the key at or before the time
    Ceil = 2,        // the key at or after the time
    Nearest = 3,     // the nearer key
};

} // namespace AclBridge
