#include "platform/engine/quaternion_math.h"

#include <cmath>

#include <glm/ext/scalar_constants.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/mathf.h"
#include "platform/engine/vector_math.h"

namespace engine::QuaternionMath {
namespace {

glm::quat Identity() {
    return {1.0f, 0.0f, 0.0f, 0.0f};
}

// Directions this close to opposite (1 + cos(angle) at most this) take an exact half turn:
// within about a microradian, where the cross product no longer gives a usable axis.
constexpr double kOppositeTolerance = 1e-12;

// A unit axis perpendicular to the unit direction d for a half turn: world up with its part along
// d removed, or likewise world right when d runs (nearly) along up.
glm::vec3 HalfTurnAxis(const glm::vec3& d) {
    const auto perpendicularPart = [&d](const glm::vec3& reference) {
        return reference - d * glm::dot(d, reference);
    };
    glm::vec3 axis = perpendicularPart({0.0f, 1.0f, 0.0f});
    if (glm::length(axis) < 1e-3f) {
        axis = perpendicularPart({1.0f, 0.0f, 0.0f});
    }
    return glm::normalize(axis);
}

} // namespace

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    const glm::vec3 unit = VectorMath::Normalize(axis);
    if (unit == glm::vec3(0.0f)) {
        return Identity();
    }
    return glm::angleAxis(glm::radians(degrees), unit);
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    // In double precision: products of floats are exact there, so the axis of nearly opposite
    // directions survives instead of drowning in rounding.
    const glm::dvec3 a(from);
    const glm::dvec3 b(to);
    const double fromSquared = glm::dot(a, a);
    const double toSquared = glm::dot(b, b);
    const double epsilonSquared = double(VectorMath::kNormalizeEpsilon) * VectorMath::kNormalizeEpsilon;
    if (fromSquared <= epsilonSquared || toSquared <= epsilonSquared) {
        return Identity();
    }
    // (|a| |b| + a . b, a x b) is the half-way rotation scaled by sqrt(2 |a| |b| (|a| |b| + a . b));
    // dividing that out gives the unit rotation without any trigonometry.
    const double lengths = std::sqrt(fromSquared * toSquared);
    const double w = lengths + glm::dot(a, b);
    if (w <= kOppositeTolerance * lengths) {
        const glm::vec3 axis = HalfTurnAxis(glm::vec3(a / std::sqrt(fromSquared)));
        return {0.0f, axis.x, axis.y, axis.z};
    }
    const double scale = 1.0 / std::sqrt(2.0 * lengths * w);
    const glm::dvec3 c = glm::cross(a, b) * scale;
    return {float(w * scale), float(c.x), float(c.y), float(c.z)};
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Mathf::Clamp01(t);
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + target * t);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Mathf::Clamp01(t);
    // Where the angle is too small for its sine, glm's slerp blends linearly without normalising;
    // the normalised blend keeps the result a unit rotation there.
    if (std::fabs(glm::dot(a, b)) > 1.0f - glm::epsilon<float>()) {
        return Lerp(a, b, t);
    }
    return glm::slerp(a, b, t); // takes the shorter way itself
}

} // namespace engine::QuaternionMath
