/*
 * Checks the scalar, vector and quaternion helpers mostly through tables whose rows hold a label,
 * a computed result and the expected one. The calls run while a table is built; the loop after it
 * compares the rows and uses the label to tell which one failed. Rows concentrate on edges: zero
 * vectors, parallel and opposite directions, and blend factors outside 0 to 1. Some quaternion
 * expectations are themselves built with AngleAxis, so the last test also rotates plain vectors to
 * pin the direction and order of turning.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/mathf.h"
#include "platform/engine/quaternion_math.h"
#include "platform/engine/vector_math.h"

namespace {

namespace Mathf = engine::Mathf;
namespace VectorMath = engine::VectorMath;
namespace QuaternionMath = engine::QuaternionMath;

// The smallest positive float. Near zero a tolerance relative to the inputs shrinks to nothing, so
// small multiples of this value show where the absolute part of the tolerance ends.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

// Compares each component with an absolute tolerance, which suits the values near one used here. A
// result that is wrong by less than eps passes, so tiny inputs need expectations of ordinary size.
void ExpectNear(const glm::vec3& got, const glm::vec3& want, float eps = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// q and -q are the same rotation.
void ExpectSameRotation(const glm::quat& got, const glm::quat& want) {
    // For unit quaternions the dot product is 1 or -1 when they describe the same rotation, and
    // the absolute value accepts both signs.
    EXPECT_NEAR(std::fabs(glm::dot(got, want)), 1.0f, 1e-6f)
        << "got (" << got.w << ", " << got.x << ", " << got.y << ", " << got.z << ")";
    // The dot product alone is not enough: a quaternion of length 2 lying 60 degrees from want in
    // four dimensions also has a dot product of 1.
    EXPECT_NEAR(glm::length(got), 1.0f, 1e-6f);
}

TEST(MathfTest, ScalarHelpersAtTheirEdges) {
    // The tolerance grows with the larger magnitude: 5e-7 apart passes at 1 and 2e-6 does not,
    // while 0.5 apart passes at a million. Close to zero a fixed floor takes over, and its bound
    // is exclusive: seven steps pass, eight fail.
    const struct {
        const char* what;
        bool got;
        bool want;
    } approximately[] = {
        {"equal", Mathf::Approximately(3.5f, 3.5f), true},
        {"within a millionth", Mathf::Approximately(1.0f, 1.0000005f), true},
        {"beyond a millionth", Mathf::Approximately(1.0f, 1.000002f), false},
        {"scaled with the magnitude", Mathf::Approximately(1e6f, 1e6f + 0.5f), true},
        {"seven smallest floats from zero", Mathf::Approximately(0.0f, 7 * kTiny), true},
        {"eight smallest floats from zero", Mathf::Approximately(0.0f, 8 * kTiny), false},
        {"opposite signs", Mathf::Approximately(-1e-3f, 1e-3f), false},
    };
    for (const auto& c : approximately) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }

    // Factors are clamped at both ends, so Lerp never leaves its range here. A reversed range
    // still works: (2.5 - 10) / (0 - 10) = 0.75. An empty range would divide by zero and must give
    // 0 instead. Zero of either sign counts as positive for Sign.
    const struct {
        const char* what;
        float got;
        float want;
    } values[] = {
        {"Clamp01 below", Mathf::Clamp01(-0.5f), 0.0f},
        {"Clamp01 inside", Mathf::Clamp01(0.25f), 0.25f},
        {"Clamp01 above", Mathf::Clamp01(2.0f), 1.0f},
        {"Lerp inside", Mathf::Lerp(2.0f, 12.0f, 0.3f), 5.0f},
        {"Lerp t below 0", Mathf::Lerp(2.0f, 12.0f, -1.0f), 2.0f},
        {"Lerp t above 1", Mathf::Lerp(2.0f, 12.0f, 3.0f), 12.0f},
        {"InverseLerp empty range", Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f},
        {"InverseLerp inside", Mathf::InverseLerp(0.0f, 10.0f, 2.5f), 0.25f},
        {"InverseLerp reversed range", Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0.75f},
        {"InverseLerp beyond", Mathf::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f},
        {"Sign zero", Mathf::Sign(0.0f), 1.0f},
        {"Sign negative zero", Mathf::Sign(-0.0f), 1.0f},
        {"Sign negative", Mathf::Sign(-3.0f), -1.0f},
    };
    for (const auto& c : values) {
        EXPECT_FLOAT_EQ(c.got, c.want) << c.what;
    }
}

TEST(VectorMathTest, OperationsAtZeroParallelAndOppositeInputs) {
    const glm::vec3 zero(0.0f), x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // Sine and cosine of 45 degrees, the components of a unit vector half way between two axes.
    const float h = 0.70710678f;

    // Angles are in degrees and do not depend on the lengths, until the product of the squared
    // lengths becomes too small. With lengths of 1e-3 that product is 1e-12, still large enough
    // for a true 90.
    const struct {
        const char* what;
        float got;
        float want;
    } angles[] = {
        {"zero vector", VectorMath::Angle(zero, x), 0.0f},
        {"parallel", VectorMath::Angle(x, 3.0f * x), 0.0f},
        {"perpendicular", VectorMath::Angle(x, y), 90.0f},
        {"opposite", VectorMath::Angle(z, -2.0f * z), 180.0f},
        {"45 degrees", VectorMath::Angle(x, x + y), 45.0f},
        // |a|^2 |b|^2 = 1e-16, below 1e-15: too short to have directions.
        {"below the length product", VectorMath::Angle(1e-4f * x, 1e-4f * y), 0.0f},
        {"above the length product", VectorMath::Angle(1e-3f * x, 1e-3f * y), 90.0f},
    };
    for (const auto& c : angles) {
        EXPECT_NEAR(c.got, c.want, 1e-3f) << c.what;
    }

    // Slerp turns the direction and blends the length separately: from x to 2y at one half the
    // length is 1.5 and the direction 45 degrees, so both components are 1.5 * h. A zero input has
    // no direction to turn from, so the zero row is a straight blend. Normalize gives zero up to
    // and including a length of 0.00001 and a unit vector above it.
    const struct {
        const char* what;
        glm::vec3 got;
        glm::vec3 want;
    } vectors[] = {
        {"Normalize zero", VectorMath::Normalize(zero), zero},
        {"Normalize at the epsilon", VectorMath::Normalize(0.00001f * x), zero},
        {"Normalize above the epsilon", VectorMath::Normalize(0.00002f * x), x},
        {"Normalize", VectorMath::Normalize({3, 4, 0}), {0.6f, 0.8f, 0}},
        {"Lerp inside", VectorMath::Lerp(zero, {10, 0, 0}, 0.5f), {5, 0, 0}},
        {"Lerp t above 1", VectorMath::Lerp(zero, {10, 0, 0}, 1.5f), {10, 0, 0}},
        {"Slerp turns and scales", VectorMath::Slerp(x, 2.0f * y, 0.5f), {1.5f * h, 1.5f * h, 0}},
        {"Slerp parallel", VectorMath::Slerp(x, 3.0f * x, 0.5f), {2, 0, 0}},
        {"Slerp from zero", VectorMath::Slerp(zero, 2.0f * x, 0.5f), x},
        {"Slerp t below 0", VectorMath::Slerp(x, 2.0f * y, -1.0f), x},
        {"Slerp t above 1", VectorMath::Slerp(x, 2.0f * y, 2.0f), 2.0f * y},
        // Opposite directions turn about up: forward passes through right.
        {"Slerp opposite", VectorMath::Slerp(z, -3.0f * z, 0.5f), 2.0f * x},
    };
    for (const auto& c : vectors) {
        SCOPED_TRACE(c.what);
        ExpectNear(c.got, c.want);
    }
}

TEST(QuaternionMathTest, RotationsAtZeroParallelAndOppositeInputs) {
    // The first argument is w, so this is the rotation that changes nothing.
    const glm::quat identity(1, 0, 0, 0);
    const glm::vec3 zero(0.0f), x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const glm::quat turn90 = QuaternionMath::AngleAxis(90, y);
    const glm::quat turn45 = QuaternionMath::AngleAxis(45, y);

    // The negated goal is the same quarter turn reached the long way round, as -270 degrees;
    // blending towards it without flipping the sign would give -135 at one half instead of 45.
    // Opposite vectors leave the axis open: up serves for z, but a turn about up cannot move up
    // itself, so that row expects x as the axis.
    const struct {
        const char* what;
        glm::quat got;
        glm::quat want;
    } rotations[] = {
        {"AngleAxis zero axis", QuaternionMath::AngleAxis(90, zero), identity},
        {"AngleAxis axis length ignored", QuaternionMath::AngleAxis(90, 5.0f * y), turn90},
        {"FromToRotation zero vector", QuaternionMath::FromToRotation(zero, x), identity},
        {"FromToRotation parallel", QuaternionMath::FromToRotation(x, 4.0f * x), identity},
        {"FromToRotation quarter turn", QuaternionMath::FromToRotation(z, 2.0f * x), turn90},
        {"FromToRotation opposite turns about up", QuaternionMath::FromToRotation(z, -z),
         QuaternionMath::AngleAxis(180, y)},
        {"FromToRotation opposite along up", QuaternionMath::FromToRotation(y, -y),
         QuaternionMath::AngleAxis(180, x)},
        {"Lerp half way", QuaternionMath::Lerp(identity, turn90, 0.5f), turn45},
        {"Lerp shorter way", QuaternionMath::Lerp(identity, -turn90, 0.5f), turn45},
        {"Lerp t above 1", QuaternionMath::Lerp(identity, turn90, 4.0f), turn90},
        {"Slerp half way", QuaternionMath::Slerp(identity, turn90, 0.5f), turn45},
        {"Slerp shorter way", QuaternionMath::Slerp(identity, -turn90, 0.5f), turn45},
        {"Slerp t below 0", QuaternionMath::Slerp(identity, turn90, -1.0f), identity},
        {"Slerp equal inputs", QuaternionMath::Slerp(turn45, turn45, 0.3f), turn45},
    };
    for (const auto& c : rotations) {
        SCOPED_TRACE(c.what);
        ExpectSameRotation(c.got, c.want);
    }

    // A positive turn about up takes forward to right; opposite vectors map onto each other.
    ExpectNear(turn90 * z, x);
    ExpectNear(QuaternionMath::FromToRotation(x, -x) * x, -x);
    // This vector is almost parallel to up, so its cross product with up is only about 1e-4 long.
    // The half turn must still carry it exactly onto its opposite.
    const glm::vec3 nearlyUp = glm::normalize(glm::vec3(1e-4f, 1, 0));
    ExpectNear(QuaternionMath::FromToRotation(nearlyUp, -nearlyUp) * nearlyUp, -nearlyUp);
    // About 0.001 radians short of opposite. Treating it as an exact half turn would land on -z,
    // off by 1e-3 and far outside the tolerance of 1e-5.
    const glm::vec3 nearlyBack = glm::normalize(glm::vec3(1e-3f, 0, -1));
    ExpectNear(QuaternionMath::FromToRotation(z, nearlyBack) * z, nearlyBack);
    // The inputs are not unit vectors, but their lengths are equal, so the rotation alone maps one
    // onto the other.
    ExpectNear(QuaternionMath::FromToRotation({1, 2, 3}, {-1, -2, -3}) * glm::vec3(1, 2, 3), {-1, -2, -3});
    // The product applies its right factor first: y about x, then about z.
    const glm::quat aboutZ = QuaternionMath::AngleAxis(90, z);
    const glm::quat aboutX = QuaternionMath::AngleAxis(90, x);
    ExpectNear((aboutZ * aboutX) * y, aboutZ * (aboutX * y));
    // Fixes the order with a known answer: the turn about x takes y to z, and the turn about z
    // leaves it there. The other order would end at -x.
    ExpectNear((aboutZ * aboutX) * y, z);
}

} // namespace
