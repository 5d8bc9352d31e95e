/*
 * Exercises a compressed animation clip from a text asset's bytes through sampling, header edits
 * and disposal. Test clips are encoded in memory, sometimes damaged byte by byte, then handed to
 * the clip class as named assets. Sampling writes into caller-owned buffers, where a flag chooses
 * between starting afresh and adding to what is there, so several weighted clips can be blended in
 * turn. Log output is captured to check the reasons for refusal and the disposal messages.
 */
#include "animation/acl/acl_animation_clip.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/log/flog.h"
#include "platform/clipcodec/clip_encoder.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "tests/support/clipcodec/test_clips.h"

namespace {

using AclBridge::KeyframeInterpolationMode;
using Bytes = std::vector<std::uint8_t>;

constexpr auto kInterpolate = KeyframeInterpolationMode::Interpolate;

// The iterator pair keeps zero bytes, which binary clip data contains and a C-string conversion
// would cut at.
engine::TextAsset Asset(const std::string& name, const Bytes& bytes) {
    return engine::TextAsset(name, std::string(bytes.begin(), bytes.end()));
}

// The three-bone clip with a uniform-scale block (scale 2) and two blend shapes.
clipcodec::ClipSource FullSource() {
    clipcodec::ClipSource source = nibtest::ThreeBoneClip();
    source.clipType = 4;
    // One key per bone gives a constant scale of 2, so scale checks don't depend on the sample
    // time.
    source.uniformScales = {{2}, {2}, {2}};
    source.blendShapes = {{0, 1, 0.5f}, {0.25f}};
    return source;
}

// Copies bytes because header fields can sit at unaligned offsets such as 18 and 22. There is no
// bounds check: at + 4 must not exceed the buffer size.
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}

void PutI16(Bytes& b, std::size_t at, std::int16_t v) {
    std::memcpy(b.data() + at, &v, 2);
}

// The first call passes true and replaces the buffer, the second passes false and adds to it;
// swapping the flags would lose the first clip's share. With weights 0.25 and 0.75, position x is
// 0.25 * 0.5 + 0.75 * -4 = -2.875 and scale is 0.25 * 2 + 0.75 * 1 = 1.25. The second clip has no
// scale block and so contributes a scale of 1.
TEST(ACLAnimationClip, ACopyOfATextAssetSamplesAsTheWeightedSumOfTwoClips) {
    clipcodec::ClipSource other = nibtest::ThreeBoneClip();
    other.bones[0].translations = {{-4, 0, 8}};
    other.blendShapes = {{1}, {1}};
    ACLAnimationClip a(Asset("walk", clipcodec::EncodeClip(FullSource())));
    ACLAnimationClip b(Asset("run", clipcodec::EncodeClip(other)));
    ASSERT_TRUE(a.IsValid());
    EXPECT_EQ(a.name(), "walk");
    EXPECT_EQ(a.duration(), 1.0f);
    EXPECT_EQ(a.boneCount(), 3);
    EXPECT_EQ(a.blendShapeCount(), 2);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.compressedClipDataAligned16().data()) % 16, 0u);

    std::vector<TransformQvvs> pose(3);
    a.SamplePose(pose, 0.25f, 0.25f, true, kInterpolate);
    b.SamplePose(pose, 0.25f, 0.75f, false, kInterpolate);
    EXPECT_FLOAT_EQ(pose[0].position.x, 0.25f * 0.5f + 0.75f * -4.0f);
    EXPECT_FLOAT_EQ(pose[0].position.z, 0.25f * 1.5f + 0.75f * 8.0f);
    EXPECT_FLOAT_EQ(pose[1].stretch.x, 1.5f);
    EXPECT_FLOAT_EQ(pose[1].scale, 0.25f * 2.0f + 0.75f * 1.0f);

    std::vector<float> shapes = {9, 9, 9};
    // The clips have two shapes and the buffer three floats: the extra 9 must survive even the
    // replacing call. Shape 0 lies halfway between keys 0 and 1 at time 0.25, giving 0.5.
    a.SampleBlendShapes(shapes, 0.25f, 0.25f, true, kInterpolate);
    b.SampleBlendShapes(shapes, 0.25f, 0.75f, false, kInterpolate);
    EXPECT_FLOAT_EQ(shapes[0], 0.25f * 0.5f + 0.75f);
    EXPECT_FLOAT_EQ(shapes[1], 0.25f * 0.25f + 0.75f);
    EXPECT_EQ(shapes[2], 9.0f);
}

TEST(ACLAnimationClip, OnlyAUniformScalesClipTakesItsScaleBlock) {
    // Every clip here carries a scale block at a non-zero scaleOffset; the type byte decides.
    const Bytes encoded = clipcodec::EncodeClip(FullSource());
    // Type 5 contains the bit of type 4 yet must give scale 1, so the type is compared as a whole
    // and not tested as a flag.
    for (const auto& [type, scale] : {std::pair{4, 2.0f}, {1, 1.0f}, {8, 1.0f}, {5, 1.0f}}) {
        Bytes bytes = encoded;
        // Byte 10 of the header is the clip type; nothing else in the encoded clip changes.
        bytes[10] = static_cast<std::uint8_t>(type);
        ACLAnimationClip clip(Asset("typed", bytes));
        std::vector<TransformQvvs> pose(3);
        clip.SamplePose(pose, 0.5f, 1.0f, true, kInterpolate);
        EXPECT_EQ(pose[2].scale, scale) << "clip type " << type;
    }
}

TEST(ACLAnimationClip, DamagedClipsAreNotValidAndNeverSampled) {
    const Bytes good = clipcodec::EncodeClip(FullSource());
    // The encoder's own offset is the base for two cases below: 16 further is still aligned but
    // hits no block start, while 4 further breaks the alignment itself.
    std::uint32_t scaleOffset;
    std::memcpy(&scaleOffset, good.data() + 18, 4);
    // Each case damages one thing in a fresh copy of the good clip and names the exact reason
    // expected. Block offsets count from the end of the 32-byte header, so a blend-shape offset of
    // 0 lands on the transform block. 0xFFFFFFF0 is a multiple of 16, and adding 32 to it in 32
    // bits would wrap to 16, so the range check must not overflow.
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* reason;
    } cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "shorter than the 32-byte header"},
        {"shorter than its header", [](Bytes& b) { b.resize(31); }, "shorter than the 32-byte header"},
        {"only a header", [](Bytes& b) { b.resize(32); }, "transform block offset past the end"},
        {"truncated in its last block", [](Bytes& b) { b.resize(b.size() - 16); },
         "blend-shape block: truncated"},
        {"a transform block of the wrong magic", [](Bytes& b) { b[32] ^= 0xFF; },
         "transform block: wrong magic"},
        {"more bones than the transform block", [](Bytes& b) { PutI16(b, 12, 4); },
         "transform block: track count mismatch"},
        {"a negative bone count", [](Bytes& b) { PutI16(b, 12, -1); }, "negative track count"},
        {"a negative blend-shape count", [](Bytes& b) { PutI16(b, 26, -3); }, "negative track count"},
        {"more blend shapes than the float block", [](Bytes& b) { PutI16(b, 26, 3); },
         "blend-shape block: track count mismatch"},
        {"a scale offset past the end", [](Bytes& b) { PutU32(b, 18, 0xFFFFFFF0u); },
         "uniform-scale block offset past the end"},
        {"a blend-shape offset past the end",
         [](Bytes& b) { PutU32(b, 22, static_cast<std::uint32_t>(b.size())); },
         "blend-shape block offset past the end"},
        {"a scale offset not on a block", [scaleOffset](Bytes& b) { PutU32(b, 18, scaleOffset + 16); },
         "uniform-scale block: wrong magic"},
        {"a misaligned scale offset", [scaleOffset](Bytes& b) { PutU32(b, 18, scaleOffset + 4); },
         "uniform-scale block: not 16-byte aligned"},
        {"blend shapes pointing at the transforms", [](Bytes& b) { PutU32(b, 22, 0); },
         "blend-shape block: wrong magic"},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        // The sink has to exist before the clip, since the error is logged during construction.
        engine::CaptureSink log;
        ACLAnimationClip clip(Asset("broken", bytes));
        EXPECT_FALSE(clip.IsValid()) << c.name;
        EXPECT_EQ(log.Count(engine::LogKind::Error,
                            std::string("animationClip broken is not a valid compressed clip: ") + c.reason),
                  1u)
            << c.name;
        EXPECT_EQ(clip.boneCount(), 0) << c.name;
        // Eight entries are more than the clip's three bones, so the exception comes from the
        // invalid clip and not from a short buffer.
        std::vector<TransformQvvs> pose(8);
        EXPECT_THROW(clip.SamplePose(pose, 0, 1, true, kInterpolate), engine::InvalidOperationError)
            << c.name;
    }
}

TEST(ACLAnimationClip, BuffersShorterThanTheClipAreRefused) {
    ACLAnimationClip clip(Asset("walk", clipcodec::EncodeClip(FullSource())));
    std::vector<TransformQvvs> pose(2);
    EXPECT_THROW(clip.SamplePose(pose, 0, 1, true, kInterpolate), engine::ArgumentError);
    std::vector<float> shapes = {9};
    EXPECT_THROW(clip.SampleBlendShapes(shapes, 0, 1, true, kInterpolate), engine::ArgumentError);
    // The old value is still there although the call asked for replacement: the length is checked
    // before anything is written.
    EXPECT_EQ(shapes[0], 9.0f);
}

// Without blend shapes, a replacing call zeroes the whole buffer, whereas an adding call has
// nothing to add and leaves it alone.
TEST(ACLAnimationClip, AClipWithoutBlendShapesClearsOrKeepsTheBuffer) {
    ACLAnimationClip clip(Asset("plain", clipcodec::EncodeClip(nibtest::ThreeBoneClip())));
    std::vector<float> shapes = {3, 4, 5};
    clip.SampleBlendShapes(shapes, 0.5f, 1, false, kInterpolate);
    EXPECT_EQ(shapes, (std::vector<float>{3, 4, 5}));
    clip.SampleBlendShapes(shapes, 0.5f, 1, true, kInterpolate);
    EXPECT_EQ(shapes, (std::vector<float>{0, 0, 0}));
}

TEST(ACLAnimationClip, HeaderSettersRewriteOnlyTheirBytes) {
    clipcodec::ClipSource source = FullSource();
    source.isLooping = true;
    source.wrapMode = 2;
    ACLAnimationClip clip(Asset("loop", clipcodec::EncodeClip(source)));
    // This is a view of the clip's own memory, so later setter calls show through it; the copy
    // below preserves the starting state for comparison.
    const auto bytes = clip.compressedClipDataAligned16();
    const Bytes before(bytes.begin(), bytes.end());

    clip.SetWrapMode(0x0804);
    EXPECT_EQ(clip.wrapMode(), 0x0804);
    EXPECT_TRUE(clip.isLooping());
    Bytes expected = before;
    // The 16-bit wrap mode is stored low byte first: 0x0804 becomes 04 at byte 2 and 08 at byte 3.
    // The looping flag in byte 4 must stay untouched.
    expected[2] = 0x04;
    expected[3] = 0x08;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);

    clip.SetIsLooping(false);
    EXPECT_FALSE(clip.isLooping());
    EXPECT_EQ(clip.wrapMode(), 0x0804);
    expected[4] = 0;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);
}

TEST(ACLAnimationClip, DisposeLogsOnceAndTheDestructorDisposes) {
    FLog::Level = FLog::LogLevel::Debug;
    // Declared outside the inner scope so that it still captures what the clip destructors log.
    engine::CaptureSink log;
    {
        ACLAnimationClip clip(Asset("walk", clipcodec::EncodeClip(nibtest::ThreeBoneClip())));
        clip.Dispose();
        EXPECT_FALSE(clip.IsValid());
        clip.Dispose();
        EXPECT_EQ(log.Count(engine::LogKind::Info, "animationClip walk "), 1u);
        ACLAnimationClip other(Asset("run", clipcodec::EncodeClip(nibtest::ThreeBoneClip())));
        ACLAnimationClip empty;
        EXPECT_FALSE(empty.IsValid());
    }
    const auto entries = log.OfKind(engine::LogKind::Info);
    // Two entries come from three clips: one from the explicit Dispose of walk, one from the
    // destructor of run. The second Dispose, the destructor of the disposed clip and the empty
    // clip add none.
    ASSERT_EQ(entries.size(), 2u);
    // "[d] animationClip <name> <id> disposed": the ids tell the two clips apart.
    const std::string walk = entries[0].text, run = entries[1].text;
    EXPECT_EQ(walk.rfind("[d] animationClip walk ", 0), 0u) << walk;
    EXPECT_EQ(run.rfind("[d] animationClip run ", 0), 0u) << run;
    EXPECT_NE(walk.find(" disposed"), std::string::npos);
    // The id starts right after the prefix, which is 23 characters long for walk and 22 for run,
    // and ends at the next space.
    EXPECT_NE(walk.substr(23, walk.find(' ', 23) - 23), run.substr(22, run.find(' ', 22) - 22));
}

} // namespace
