// Script access to TransformQvvs. Quaternions cross as {x, y, z, w}, vectors as {x, y, z}; the
// operators are the statics op_Multiply, op_Addition and op_Subtraction.

#include <memory>

#include "animation/acl/transform_qvvs.h"
#include "framework/script/vector_values.h"
#include "platform/engine/errors.h"
#include "platform/script/binding.h"

namespace {

using Pose = std::shared_ptr<TransformQvvs>;

// Checks an operand of the operator statics before it is dereferenced, so a null one becomes an
// ArgumentError. The reference returned is to the caller's object, not a copy.
const TransformQvvs& Required(const TransformQvvs* v) {
    if (v == nullptr) {
        throw engine::ArgumentError("a TransformQvvs is required");
    }
    return *v;
}

// This glm::quat constructor takes w first, while the vector holds it last. Passing the four in
// vector order would turn the identity {0, 0, 0, 1} into a quaternion with z = 1 and w = 0.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

} // namespace

NIB_SCRIPT_BINDINGS(RegisterTransformQvvsBindings) {
    // The constructor without arguments gives the all-zero value, whose rotation and scale are 0
    // too; a neutral pose comes from identity. Reading identity or zero makes a new object each
    // time, so a script that edits the result does not change the shared constant.
    script::Class<TransformQvvs>("TransformQvvs")
        .Constructor<>()
        .Factory([](const glm::vec3& position, const glm::vec4& rotation) {
            // Stretch and scale start at 1 on this path, and the rotation is stored as given,
            // without normalizing.
            return std::make_shared<TransformQvvs>(position, ToQuat(rotation));
        })
        .Property(
            "rotation",
            [](TransformQvvs& v) {
                // A copy: changing one component of the returned value does not reach the pose, so
                // a script has to assign the whole rotation back.
                return glm::vec4(v.rotation.x, v.rotation.y, v.rotation.z, v.rotation.w);
            },
            [](TransformQvvs& v, const glm::vec4& q) { v.rotation = ToQuat(q); })
        .Field("position", &TransformQvvs::position)
        .Field("worldIndex", &TransformQvvs::worldIndex)
        .Field("stretch", &TransformQvvs::stretch)
        .Field("scale", &TransformQvvs::scale)
        .StaticProperty("identity", [] { return std::make_shared<TransformQvvs>(TransformQvvs::identity); })
        .StaticProperty("zero", [] { return std::make_shared<TransformQvvs>(TransformQvvs::zero); })
        .StaticMethod("op_Multiply", [](const TransformQvvs* v,
                                        float f) { return std::make_shared<TransformQvvs>(Required(v) * f); })
        .StaticMethod("op_Addition",
                      [](const TransformQvvs* a, const TransformQvvs* b) {
                          // The sum is a new object and both operands stay as they were; its
                          // worldIndex comes from the second one.
                          return std::make_shared<TransformQvvs>(Required(a) + Required(b));
                      })
        .StaticMethod("op_Subtraction",
                      [](const TransformQvvs* a, const TransformQvvs* b) {
                          // Operand order counts twice: the second is subtracted from the first,
                          // and it also supplies worldIndex.
                          return std::make_shared<TransformQvvs>(Required(a) - Required(b));
                      })
        .Method("ToString", &TransformQvvs::ToString);
}
