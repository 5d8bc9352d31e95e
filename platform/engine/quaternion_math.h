#pragma once
// Rotation helpers with the engine's conventions, over glm quaternions.
//
// Angles are degrees. The product q1 * q2 (glm's) is the rotation that applies q2 first, then
// q1: (q1 * q2) * v == q1 * (q2 * v). A positive angle about the up axis (0, 1, 0) turns forward
// (0, 0, 1) towards right (1, 0, 0).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::QuaternionMath {

// Rotation by degrees about axis (any length); identity when the axis is too short to have a
// direction (VectorMath::Normalize gives zero).
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

// The shortest rotation that turns from's direction into to's. Identity when either is too short
// to have a direction; for opposite directions, 180 degrees about the part of the up axis
// perpendicular to from (about the right axis when from is along up), so a turn-around stays
// upright.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

// Normalised linear blend along the shorter way (b is negated when it lies in the other
// hemisphere); t limited to 0..1.
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);

// Spherical blend at constant angular speed along the shorter way; t limited to 0..1.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);

} // namespace engine::QuaternionMath
