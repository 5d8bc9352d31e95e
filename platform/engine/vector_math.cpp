/*
 * Normalises, measures and interpolates vectors, giving those too short to have a direction a
 * result of their own instead of dividing by their length. Slerp treats direction and length
 * separately and falls back to Lerp.
 */
#include "platform/engine/vector_math.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/mathf.h"
#include "platform/engine/quaternion_math.h"

namespace engine::VectorMath {

glm::vec3 Normalize(const glm::vec3& v) {
    const float length = glm::length(v);
    if (length <= kNormalizeEpsilon) {
        return glm::vec3(0.0f);
    }
    return v / length;
}

float Angle(const glm::vec3& a, const glm::vec3& b) {
    const float squaredLengths = glm::dot(a, a) * glm::dot(b, b);
    if (squaredLengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can carry the quotient past 1, where acos returns NaN. For (1,0,0) and (1,1,0) it
    // is 1 / sqrt(2), which gives 45 degrees.
    const float cosine = std::clamp(glm::dot(a, b) / std::sqrt(squaredLengths), -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    if (lengthA <= kNormalizeEpsilon || lengthB <= kNormalizeEpsilon) {
        return Lerp(a, b, t);
    }
    const glm::vec3 from = a / lengthA;
    // The part t of the shortest turn from a's direction to b's; FromToRotation settles the
    // parallel and opposite cases.
    const glm::quat turn = QuaternionMath::FromToRotation(from, b / lengthB);
    const glm::quat partial = QuaternionMath::Slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), turn, t);
    // The turned unit vector gets the blended length: (2,0,0) to (0,4,0) at t = 0.5 has length 3
    // at 45 degrees, about (2.12, 2.12, 0).
    return (partial * from) * (lengthA + (lengthB - lengthA) * t);
}

} // namespace engine::VectorMath
