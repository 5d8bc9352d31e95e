/*
 * Checks curve evaluation against values worked out by hand: cubic segments between keys,
 * behaviour outside the key range, weighted and infinite tangents, and a round trip of named
 * curves through JSON. Keys carry time, value, tangents and weights; the wrap modes belong to the
 * curve and decide how a time outside the keys is mapped back.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/anim/animation_curve.h"
#include "platform/anim/curve_library.h"
#include "platform/engine/errors.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsOutside) {
    // Keys given only time and value have zero tangents, which makes the segment 3t² - 2t³: at
    // 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve flat({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)});
    // Tangents are slopes per unit of time, so they are scaled by the segment's length of 2: 2
    // becomes m0 = 4 and -1 becomes m1 = -2.
    const AnimationCurve sloped({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 1.0f, -1.0f, 0.0f)});
    struct Case {
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {&flat, 0.5f, 0.5f},    {&flat, 0.25f, 0.15625f}, // smoothstep
        {&flat, -3.0f, 0.0f},   {&flat, 7.0f, 1.0f},      // clamped outside
        {&sloped, 1.0f, 1.25f},                           // 0.5 + m0/8 - m1/8 with m0 = 4, m1 = -2
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-6f) << c.time;
    }
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(3.0f, 4.0f)}).Evaluate(0.0f), 4.0f);
}

// The line has slope 2 over 0 to 2. Loop takes 2.5 to 0.5, giving 1; PingPong mirrors it to 1.5,
// giving 3. Before the start, Loop takes -0.5 to 1.5, and ClampForever holds the first value.
TEST(AnimationCurve, LinearCurveIsExactAndWrapModesRepeatOrMirror) {
    AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
    line.postWrapMode = WrapMode::Loop;
    EXPECT_FLOAT_EQ(line.Evaluate(2.5f), 1.0f);
    line.postWrapMode = WrapMode::PingPong;
    EXPECT_FLOAT_EQ(line.Evaluate(2.5f), 3.0f);
    line.preWrapMode = WrapMode::Loop;
    EXPECT_FLOAT_EQ(line.Evaluate(-0.5f), 3.0f);
    line.preWrapMode = WrapMode::ClampForever;
    EXPECT_FLOAT_EQ(line.Evaluate(-0.5f), 0.0f);
}

TEST(AnimationCurve, WeightsOfOneThirdMatchHermiteAndOtherWeightsBend) {
    const Keyframe a(0.0f, 1.0f, 0.0f, 3.0f);
    const Keyframe b(2.0f, -1.0f, 0.5f, 0.0f);
    Keyframe aw = a;
    Keyframe bw = b;
    // Only the two sides facing the segment are weighted: the first key's out side and the second
    // key's in side.
    aw.weightedMode = engine::WeightedMode::Out;
    bw.weightedMode = engine::WeightedMode::In;
    const AnimationCurve hermite({a, b});
    AnimationCurve weighted({aw, bw});
    for (float t = 0.0f; t <= 2.0f; t += 0.125f) {
        EXPECT_NEAR(weighted.Evaluate(t), hermite.Evaluate(t), 1e-4f) << t;
    }
    aw.outWeight = 0.9f;
    // The curve holds its own keys, so a changed aw has no effect until a new curve is built from
    // it.
    weighted = AnimationCurve({aw, bw});
    EXPECT_GT(std::abs(weighted.Evaluate(0.5f) - hermite.Evaluate(0.5f)), 0.05f);
    // Weights bend the path between keys, but the curve still ends on the last key's value.
    EXPECT_NEAR(weighted.Evaluate(2.0f), -1.0f, 1e-6f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheFirstKeyOfTheSegment) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({Keyframe(0.0f, 2.0f, 0.0f, inf), Keyframe(1.0f, 5.0f)});
    EXPECT_EQ(step.Evaluate(0.99f), 2.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(CurveLibrary, RoundTripsNamedCurvesThroughJson) {
    engine::CurveLibrary library;
    AnimationCurve bounce({Keyframe(0.0f, 0.0f, 0.0f, 1.0f, 0.2f, 0.7f), Keyframe(1.0f, 1.0f)});
    bounce.postWrapMode = WrapMode::PingPong;
    library.Set("bounce", bounce);
    library.Set("line", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    const auto copy = engine::CurveLibrary::FromJson(library.ToJson().dump());
    ASSERT_EQ(copy.Curves().size(), 2u);
    EXPECT_EQ(copy.Curves()[0].first, "bounce");
    ASSERT_NE(copy.Find("bounce"), nullptr);
    // 0.3 lies between the keys and tests the tangents and weights. 1.7 lies past the last key and
    // mirrors back to 0.3, so it matches only if the wrap mode survived too.
    for (float t : {0.3f, 1.7f}) {
        EXPECT_FLOAT_EQ(copy.Find("bounce")->Evaluate(t), bounce.Evaluate(t));
    }
    EXPECT_EQ(copy.Find("missing"), nullptr);
    EXPECT_THROW(engine::CurveLibrary::FromJson("{\"curves\":3}"), engine::FormatError);
}

} // namespace
