/*
 * Derives world position, rotation and scale by walking the parent chain on each call. Nothing is
 * cached, so a change in a parent shows at once and a read costs more the deeper the object sits.
 * Points pass through the full matrices, while rotations and scales are combined separately, level
 * by level. The world setters convert into the parent's space and store a local value, so moving
 * the parent later moves the child too.
 */
#include "platform/engine/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/scene_object.h"

namespace engine {
namespace {

// fmod keeps the sign of its input, hence the correction: 725 gives 5, and -30 stays -30 and
// becomes 330.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) {
        r += 360.0f;
    }
    // Snap values that are 360 within float noise to 0.
    return r >= 359.9999f ? 0.0f : r;
}

} // namespace

Transform* Transform::Parent() const {
    SceneObject* parent = owner_->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    // Built as translate * rotate * scale, so a point is scaled first, then turned, then moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = Parent();
    // Needs an invertible parent matrix; a zero scale on an axis anywhere up the chain has no
    // inverse.
    localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = Parent();
    // Solves world = parent * local for local. Normalising keeps rounding errors from building up
    // over repeated calls.
    localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    // Multiplied axis by axis; rotations between the levels play no part.
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. ToEuler decomposes exactly this product, so the two must
    // change together.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Decompose R = Ry * Rx * Rz. With m = rotation matrix (column-major in glm):
    // m[2][1] = -sin(x); m[2][0] = cos(x) sin(y); m[2][2] = cos(x) cos(y);
    // m[0][1] = cos(x) sin(z); m[1][1] = cos(x) cos(z).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the entry just past 1, where asin returns NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    // Beyond about 89.7 degrees of pitch cos(x) nears zero, so both atan2 arguments would be
    // mostly noise.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole yaw into y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    // asin yields -90 to 90, so a pitch of -30 is returned as 330.
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

} // namespace engine
