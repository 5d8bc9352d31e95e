#pragma once
// TransformQvvs: a bone's local pose (rotation, position, stretch, uniform scale) as the rest of
// the game sees the sampler's 48-byte element. An array of them is handed to the sampler as an
// array of AclBridge::Qvvs without conversion.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "animation/acl/qvvs.h"

struct alignas(16) TransformQvvs {
    glm::quat rotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 position{0.0f};
    std::int32_t worldIndex = 0; // the fourth float of the translation; no caller gives it a meaning
    glm::vec3 stretch{0.0f};
    float scale = 0.0f;

    // Every float 0 (the zero value).
    TransformQvvs() = default;
    // A pose at position with rotation, stretch (1, 1, 1), scale 1, worldIndex 0.
    TransformQvvs(const glm::vec3& position, const glm::quat& rotation);

    // Rotation (0, 0, 0, 1), position 0, stretch (1, 1, 1), scale 1, worldIndex 0.
    static const TransformQvvs identity;
    // Every float 0, worldIndex 0.
    static const TransformQvvs zero;

    // "TransformQvvs: float3(..) quaternion(..) scale float3(..) worldIndex".
    std::string ToString() const;
};

static_assert(sizeof(TransformQvvs) == sizeof(AclBridge::Qvvs));
static_assert(offsetof(TransformQvvs, rotation) == offsetof(AclBridge::Qvvs, rotation));
static_assert(offsetof(TransformQvvs, position) == offsetof(AclBridge::Qvvs, translation));
static_assert(offsetof(TransformQvvs, worldIndex) == offsetof(AclBridge::Qvvs, translation) + 12);
static_assert(offsetof(TransformQvvs, stretch) == offsetof(AclBridge::Qvvs, stretchScale));
static_assert(offsetof(TransformQvvs, scale) == offsetof(AclBridge::Qvvs, stretchScale) + 12);

inline const TransformQvvs TransformQvvs::identity{glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
inline const TransformQvvs TransformQvvs::zero{};

// Rotation, position, stretch and scale times f; worldIndex kept.
TransformQvvs operator*(const TransformQvvs& v, float f);
// Component-wise on rotation, position, stretch and scale; worldIndex taken from b.
TransformQvvs operator+(const TransformQvvs& a, const TransformQvvs& b);
TransformQvvs operator-(const TransformQvvs& a, const TransformQvvs& b);

// The same bytes seen as the sampler's elements; only handed on, never read as Qvvs here.
inline std::span<AclBridge::Qvvs> AsQvvs(std::span<TransformQvvs> poses) {
    return {reinterpret_cast<AclBridge::Qvvs*>(poses.data()), poses.size()};
}
