#pragma once
// The pose element as the clip sampler reads and writes it: twelve floats, 48 bytes.

#include <glm/vec4.hpp>

namespace AclBridge {

struct alignas(16) Qvvs {
    glm::vec4 rotation;     // quaternion x, y, z, w
    glm::vec4 translation;  // x, y, z; w is not read by any caller
    glm::vec4 stretchScale; // stretch x, y, z; w = uniform scale
};
static_assert(sizeof(Qvvs) == 48);

} // namespace AclBridge
