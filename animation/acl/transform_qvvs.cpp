/*
 * Builds, prints and combines poses. The operators do plain component-wise arithmetic on the
 * quaternion too, so they serve weighted sums and differences, not the chaining of a parent and a
 * child transform, and nothing here normalizes the rotation afterwards.
 */
#include "animation/acl/transform_qvvs.h"

#include "platform/engine/format.h"

// worldIndex is left to its default member initializer, 0.
TransformQvvs::TransformQvvs(const glm::vec3& position_, const glm::quat& rotation_)
    : rotation(rotation_), position(position_), stretch(1.0f), scale(1.0f) {}

std::string TransformQvvs::ToString() const {
    return "TransformQvvs: " +
           engine::Format("float3({0}f, {1}f, {2}f)", position.x, position.y, position.z) + " " +
           engine::Format("quaternion({0}f, {1}f, {2}f, {3}f)", rotation.x, rotation.y, rotation.z,
                          rotation.w) +
           " " + engine::Format("{0}", scale) + " " +
           engine::Format("float3({0}f, {1}f, {2}f)", stretch.x, stretch.y, stretch.z) + " " +
           engine::Format("{0}", worldIndex);
}

TransformQvvs operator*(const TransformQvvs& v, float f) {
    // Starting from a copy carries worldIndex along, since only the other four members are
    // assigned.
    TransformQvvs r = v;
    // Weight 0.5 turns rotation (0, 0, 0, 1) into (0, 0, 0, 0.5), no longer a unit quaternion.
    r.rotation = v.rotation * f;
    r.position = v.position * f;
    r.stretch = v.stretch * f;
    r.scale = v.scale * f;
    return r;
}

TransformQvvs operator+(const TransformQvvs& a, const TransformQvvs& b) {
    // Copied from b for its worldIndex: with 3 in a and 7 in b the sum holds 7, not 10.
    TransformQvvs r = b;
    r.rotation = a.rotation + b.rotation;
    r.position = a.position + b.position;
    r.stretch = a.stretch + b.stretch;
    r.scale = a.scale + b.scale;
    return r;
}

TransformQvvs operator-(const TransformQvvs& a, const TransformQvvs& b) {
    // Here too worldIndex is b's own value, not a difference.
    TransformQvvs r = b;
    r.rotation = a.rotation - b.rotation;
    r.position = a.position - b.position;
    r.stretch = a.stretch - b.stretch;
    r.scale = a.scale - b.scale;
    return r;
}
