/*
 * Encodes small clips, samples them into pose or float buffers and compares the results with
 * values worked out by hand. Encoded finds the blocks inside a clip, and SampleFirst runs a First
 * call into a buffer with a spare element, which shows writes past the last track. First
 * overwrites the output with the weighted sample and Add accumulates onto it, so a blend needs one
 * First followed by Adds.
 */
#include "platform/clipcodec/clip_sampling.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clipcodec/clip_encoder.h"
#include "tests/support/clipcodec/test_clips.h"

namespace {

using clipcodec::ClipSource;
using nibtest::AlignedBytes;

// One pose element as the sampler lays it out.
struct Pose {
    float r[4];
    float t[4];
    float s[4]; // stretch x, y, z and uniform scale
};
// The sampler writes through a bare pointer, so the struct must have exactly its element size:
// three groups of four floats.
static_assert(sizeof(Pose) == 48);

// 7 appears in none of the expected poses, so an untouched element can be told from a written one.
constexpr Pose kSentinel = {{7, 7, 7, 7}, {7, 7, 7, 7}, {7, 7, 7, 7}};

// Offsets such as 18 and 22 are not multiples of four, so the value is copied out instead of read
// through a pointer.
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// An encoded clip with pointers to its blocks.
struct Encoded {
    explicit Encoded(const ClipSource& source) : raw(clipcodec::EncodeClip(source)), bytes(raw) {}
    const void* transforms() { return bytes.data() + 32; }
    // The clip header stores the block offsets relative to its own end, hence the added 32.
    const void* scales() { return bytes.data() + 32 + U32At(raw, 18); }
    const void* floats() { return bytes.data() + 32 + U32At(raw, 22); }

    // Declared before bytes because members are initialised in this order and bytes is built from
    // raw.
    std::vector<std::uint8_t> raw;
    AlignedBytes bytes;
};

// Samples every bone of a clip into a buffer one longer than the clip, its last element a sentinel.
std::vector<Pose> SampleFirst(Encoded& clip, float time, std::uint8_t mode = 0, float weight = 1.0f,
                              bool withScales = false) {
    // The bone count is read from a single byte, which is enough for the three-bone clips used
    // here.
    std::vector<Pose> out(clip.raw[12] + 1u, kSentinel);
    samplePoseBlendedFirst(clip.transforms(), withScales ? clip.scales() : nullptr, out.data(), weight, time,
                           mode);
    return out;
}

void ExpectPose(const Pose& actual, const Pose& expected, const char* where) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual.r[i], expected.r[i], 1e-5f) << where << " rotation " << i;
        EXPECT_NEAR(actual.s[i], expected.s[i], 1e-5f) << where << " stretch/scale " << i;
    }
    // Compares x, y and z only; translation w is not part of the pose and is checked separately.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual.t[i], expected.t[i], 1e-5f) << where << " translation " << i;
    }
}

TEST(ClipSampling, SamplesEveryBoneAtKeysAndBetweenAndWritesNothingPastTheTracks) {
    Encoded clip(nibtest::ThreeBoneClip());
    // Bone 0 turns about z by 90 degrees per key, and a quaternion holds the half angle, so h is
    // both the sine and cosine of 45 degrees. Halfway to the first key the turn is 45 degrees,
    // which gives the 22.5 below.
    const float h = std::sqrt(0.5f);
    const float s22 = std::sin(0.3926991f), c22 = std::cos(0.3926991f); // 22.5 degrees
    struct Case {
        float time;
        Pose bone0, bone1;
    } cases[] = {
        {0.0f, {{0, 0, 0, 1}, {0, 0, 0}, {1, 1, 1, 1}}, {{0.6f, 0, 0, 0.8f}, {5, 0, 0}, {1, 1, 1, 1}}},
        {0.5f, {{0, 0, h, h}, {1, 2, 3}, {1, 1, 1, 1}}, {{0.6f, 0, 0, 0.8f}, {5, 0, 0}, {2, 2, 2, 1}}},
        {1.0f, {{0, 0, 1, 0}, {2, 4, 6}, {1, 1, 1, 1}}, {{0.6f, 0, 0, 0.8f}, {5, 0, 0}, {3, 3, 3, 1}}},
        // Halfway between two keys nlerp gives the exact bisecting rotation.
        {0.25f,
         {{0, 0, s22, c22}, {0.5f, 1, 1.5f}, {1, 1, 1, 1}},
         {{0.6f, 0, 0, 0.8f}, {5, 0, 0}, {1.5f, 1.5f, 1.5f, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<Pose> out = SampleFirst(clip, c.time);
        const std::string where = "t=" + std::to_string(c.time);
        ExpectPose(out[0], c.bone0, where.c_str());
        ExpectPose(out[1], c.bone1, where.c_str());
        ExpectPose(out[2], {{0, 0, 0, 1}, {0, 1, 0}, {1, 1, 1, 1}}, where.c_str());
        EXPECT_EQ(std::memcmp(&out[3], &kSentinel, sizeof(Pose)), 0) << where;
    }
}

TEST(ClipSampling, FirstThenAddLeavesTheWeightedSumAndAddNeverFlipsARotation) {
    ClipSource a = nibtest::ThreeBoneClip();
    ClipSource b = nibtest::ThreeBoneClip();
    // Bone 1 of b points the other way round from a's (dot < 0): Add must keep it as it is.
    b.bones[1].rotations = {{0, 0, -0.8f, 0.6f}};
    // The dot product with b's rotation is -0.64 + 0.36 = -0.28, so the two lie in opposite
    // hemispheres.
    a.bones[1].rotations = {{0, 0, 0.8f, 0.6f}};
    b.bones[0].translations = {{-4, 0, 1}};
    Encoded ca(a), cb(b);
    const std::vector<Pose> sa = SampleFirst(ca, 0.3f), sb = SampleFirst(cb, 0.3f);

    std::vector<Pose> out(4, kSentinel);
    // Stands for foreign data kept in translation w. It is stored after First, which would
    // overwrite it with 0, and before Add, which must preserve it.
    const std::int32_t worldIndex = 7;
    samplePoseBlendedFirst(ca.transforms(), nullptr, out.data(), 0.25f, 0.3f, 0);
    for (int i = 0; i < 3; ++i) {
        std::memcpy(&out[i].t[3], &worldIndex, 4);
    }
    const std::vector<Pose> before = out;
    samplePoseBlendedAdd(cb.transforms(), nullptr, out.data(), 0.75f, 0.3f, 0);
    for (int i = 0; i < 3; ++i) {
        Pose sum{}, recovered{};
        for (int j = 0; j < 4; ++j) {
            // The sum is not normalised. For bone 1, z is 0.25 * 0.8 - 0.75 * 0.8 = -0.4 and w is
            // 0.6; a flipped b would give 0.8 and -0.3.
            sum.r[j] = 0.25f * sa[i].r[j] + 0.75f * sb[i].r[j];
            sum.t[j] = 0.25f * sa[i].t[j] + 0.75f * sb[i].t[j];
            sum.s[j] = 0.25f * sa[i].s[j] + 0.75f * sb[i].s[j];
            // Undoes the blend to get back what Add contributed, so a flipped rotation would
            // appear with its signs reversed.
            recovered.r[j] = (out[i].r[j] - before[i].r[j]) / 0.75f;
            recovered.t[j] = (out[i].t[j] - before[i].t[j]) / 0.75f;
            recovered.s[j] = (out[i].s[j] - before[i].s[j]) / 0.75f;
        }
        ExpectPose(out[i], sum, "weighted sum");
        ExpectPose(recovered, sb[i], "recovered sample");
        std::int32_t kept;
        std::memcpy(&kept, &out[i].t[3], 4);
        EXPECT_EQ(kept, worldIndex) << "Add leaves translation w as it was";
    }
    EXPECT_EQ(std::memcmp(&out[3], &kSentinel, sizeof(Pose)), 0);
    // First writes translation w as 0.
    EXPECT_EQ(sa[0].t[3], 0.0f);
}

TEST(ClipSampling, TimeIsClampedToTheClip) {
    Encoded clip(nibtest::ThreeBoneClip());
    const std::vector<Pose> start = SampleFirst(clip, 0.0f), end = SampleFirst(clip, 1.0f);
    // NaN counts as before the start. The comparison is bytewise, so clamped times must give
    // exactly the pose at the end they are clamped to.
    const float before[] = {-1.0f, -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float t : before) {
        EXPECT_EQ(std::memcmp(SampleFirst(clip, t).data(), start.data(), 3 * sizeof(Pose)), 0) << t;
    }
    const float after[] = {1.0001f, 50.0f, std::numeric_limits<float>::infinity()};
    for (float t : after) {
        EXPECT_EQ(std::memcmp(SampleFirst(clip, t).data(), end.data(), 3 * sizeof(Pose)), 0) << t;
    }
}

TEST(ClipSampling, ModesPickTheKeysAroundTheTime) {
    Encoded clip(nibtest::ThreeBoneClip());
    // Bone 0's translation x is 0, 1, 2 at the keys, two keys per second.
    struct Case {
        // Time 0.3 at two keys per second is key position 0.6. Mode 0 interpolates to 0.6, mode 1
        // takes the key before (0), mode 2 the key after (1) and mode 3 the nearest (1). At 0.2
        // the position is 0.4, so mode 3 gives 0.
        std::uint8_t mode;
        float time;
        float x;
    } cases[] = {
        {0, 0.3f, 0.6f},
        {1, 0.3f, 0.0f},
        {2, 0.3f, 1.0f},
        {3, 0.3f, 1.0f},
        {3, 0.2f, 0.0f},
        // A time written as key / rate is that key in every mode.
        {1, 0.5f, 1.0f},
        {2, 0.5f, 1.0f},
        {1, 1.0f, 2.0f},
        {2, 0.9f, 2.0f},
        // Any other mode interpolates.
        {9, 0.3f, 0.6f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SampleFirst(clip, c.time, c.mode)[0].t[0], c.x, 1e-5f)
            << "mode " << int(c.mode) << " t=" << c.time;
    }
}

TEST(ClipSampling, UniformScaleComesFromTheScaleTracksElseIsOne) {
    ClipSource source = nibtest::ThreeBoneClip();
    source.clipType = 4;
    // One list per bone, with a sample for each key or a single constant one. The encoder accepts
    // them only with clip type 4.
    source.uniformScales = {{1, 2, 3}, {0.5f}, {0.5f}};
    Encoded clip(source);
    // 0.25 s lies halfway between the first two keys, so the scales 1 and 2 give 1.5.
    EXPECT_NEAR(SampleFirst(clip, 0.25f, 0, 1.0f, true)[0].s[3], 1.5f, 1e-6f);
    EXPECT_NEAR(SampleFirst(clip, 0.25f, 0, 1.0f, true)[1].s[3], 0.5f, 1e-6f);
    // Without the scale block the scale is 1, weighted like every other float.
    EXPECT_EQ(SampleFirst(clip, 0.25f, 0, 1.0f, false)[0].s[3], 1.0f);
    EXPECT_EQ(SampleFirst(clip, 0.25f, 0, 0.5f, false)[2].s[3], 0.5f);
}

TEST(ClipSampling, FloatTracksSampleAndAccumulate) {
    ClipSource source = nibtest::ThreeBoneClip();
    source.blendShapes = {{0, 1, 0.5f}, {0.25f}};
    Encoded clip(source);
    // One element more than the clip has float tracks; the last 9 must survive both calls.
    std::vector<float> out = {9, 9, 9};
    sampleFloatsBlendedFirst(clip.floats(), out.data(), 0.5f, 0.25f, 0);
    // Track 0 is 0.5 halfway between 0 and 1, times weight 0.5 gives 0.25. The constant track
    // gives 0.25 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.125f);
    sampleFloatsBlendedAdd(clip.floats(), out.data(), 0.5f, 1.0f, 0);
    // At the last key track 0 is 0.5, so Add brings 0.25 on top of 0.25; track 1 gains another
    // 0.125.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_EQ(out[2], 9.0f);
}

} // namespace
