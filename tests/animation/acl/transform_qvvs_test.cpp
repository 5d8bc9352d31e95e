/*
 * Checks transform arithmetic and the text form. Test poses give each of the eleven floats its own
 * value, base plus a fixed step number, so a skipped or swapped component shows up. The expected
 * result of an operator is then a straight line over those step numbers, checked by one helper,
 * with the world index compared separately.
 */
#include "animation/acl/transform_qvvs.h"

#include <gtest/gtest.h>

namespace {

TransformQvvs Pose(float base, std::int32_t worldIndex) {
    // The quaternion constructor takes w first, so w holds base + 6 and x, y, z hold base + 3 to
    // base + 5.
    TransformQvvs v(glm::vec3(base, base + 1, base + 2), glm::quat(base + 6, base + 3, base + 4, base + 5));
    v.stretch = glm::vec3(base + 7, base + 8, base + 9);
    v.scale = base + 10;
    v.worldIndex = worldIndex;
    return v;
}

void ExpectFloats(const TransformQvvs& v, float first, float step) {
    // This array holds the values found in v; the wanted value is first + step * order[i].
    const float expected[] = {v.rotation.x, v.rotation.y, v.rotation.z, v.rotation.w,
                              v.position.x, v.position.y, v.position.z, v.stretch.x,
                              v.stretch.y,  v.stretch.z,  v.scale};
    // Rotation x, y, z, w hold base + 3..6; position base + 0..2; stretch base + 7..9; scale base + 10.
    const int order[] = {3, 4, 5, 6, 0, 1, 2, 7, 8, 9, 10};
    for (int i = 0; i < 11; ++i) {
        EXPECT_FLOAT_EQ(expected[i], first + step * static_cast<float>(order[i])) << "float " << i;
    }
}

TEST(TransformQvvs, OperatorsWorkOnEveryFloatAndPickTheWorldIndex) {
    const TransformQvvs a = Pose(1, 5), b = Pose(10, 9);
    const TransformQvvs scaled = a * 2.0f;
    // With k the step number, doubling 1 + k gives 2 + 2k, the sum (1 + k) + (10 + k) gives 11 +
    // 2k, and the difference is 9 for all k, hence step 0.
    ExpectFloats(scaled, 2, 2);
    EXPECT_EQ(scaled.worldIndex, 5);
    const TransformQvvs sum = a + b;
    ExpectFloats(sum, 11, 2);
    EXPECT_EQ(sum.worldIndex, 9);
    const TransformQvvs difference = b - a;
    ExpectFloats(difference, 9, 0);
    // Sum and difference both take the right operand's index: b's 9 above, a's 5 here.
    EXPECT_EQ(difference.worldIndex, 5);
}

TEST(TransformQvvs, IdentityZeroAndTextForm) {
    EXPECT_EQ(TransformQvvs::identity.ToString(),
              "TransformQvvs: float3(0f, 0f, 0f) quaternion(0f, 0f, 0f, 1f) 1 float3(1f, 1f, 1f) 0");
    EXPECT_EQ(TransformQvvs::zero.ToString(),
              "TransformQvvs: float3(0f, 0f, 0f) quaternion(0f, 0f, 0f, 0f) 0 float3(0f, 0f, 0f) 0");
    // Written w first but printed x, y, z, w, so 0.8 comes last in the text. The stretch is left
    // at the constructor's 1s.
    TransformQvvs v(glm::vec3(1, 2.5f, -3), glm::quat(0.8f, 0.6f, 0, 0));
    v.worldIndex = 4;
    v.scale = 0.25f;
    EXPECT_EQ(
        v.ToString(),
        "TransformQvvs: float3(1f, 2.5f, -3f) quaternion(0.6f, 0f, 0f, 0.8f) 0.25 float3(1f, 1f, 1f) 4");
}

} // namespace
