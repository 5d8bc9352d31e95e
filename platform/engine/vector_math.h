#pragma once
// Vector operations with the engine's tolerances, over glm vectors.

#include <glm/vec3.hpp>

namespace engine::VectorMath {

// Lengths at or below this count as zero: such a vector has no direction.
inline constexpr float kNormalizeEpsilon = 0.00001f;

// v / |v|, or the zero vector when |v| <= kNormalizeEpsilon.
glm::vec3 Normalize(const glm::vec3& v);

// Unsigned angle between a and b in degrees (0..180); 0 when |a|^2 |b|^2 < 1e-15, where the
// direction of either is lost in rounding.
float Angle(const glm::vec3& a, const glm::vec3& b);

// a + (b - a) * t with t limited to 0..1.
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);

// Turns a's direction towards b's along the great circle while its length moves linearly to b's;
// t limited to 0..1. Opposite directions turn about a perpendicular (the one QuaternionMath::
// FromToRotation picks); when either vector is too short to have a direction, this is Lerp.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);

} // namespace engine::VectorMath
