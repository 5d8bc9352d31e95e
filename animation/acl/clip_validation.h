#pragma once
// The check a compressed clip passes before it is ever sampled.

#include <cstdint>
#include <span>
#include <string>

namespace AclBridge {

// Empty when the clip can be sampled, else why not. A clip is valid when it holds its 32-byte
// header, its counts are not negative, and every block the header calls for (the transforms at
// byte 32; the uniform scales at 32 + scaleOffset for clip type UniformScales; the floats at
// 32 + blendShapeOffset when blendShapeCount > 0) lies inside the clip, starts 16-byte aligned in
// memory, is of its kind, holds the header's track count and passes the codec's block check.
std::string ValidateClip(std::span<const std::uint8_t> compressedClip);

} // namespace AclBridge
