/*
 * Checks how the fixed header at the start of an encoded clip is decoded, and when its type calls
 * for the scale block. The first test sends known values through the encoder and reads them back;
 * the second sets the type directly on a bare header.
 */
#include "animation/acl/clip_header.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/clipcodec/clip_encoder.h"
#include "platform/engine/errors.h"
#include "tests/support/clipcodec/test_clips.h"

namespace {

using AclBridge::ClipHeader;

TEST(ClipHeader, ReadsTheLittleEndianFieldsFromAnyAddress) {
    clipcodec::ClipSource source = nibtest::ThreeBoneClip();
    // A negative version shows that the field is read as signed.
    source.version = -2;
    source.wrapMode = 0x0104;
    source.isLooping = true;
    source.clipType = 4;
    source.uniformScales = {{1}, {1}, {1}};
    source.blendShapes = {{0.5f}, {0.25f}};
    const std::vector<std::uint8_t> clip = clipcodec::EncodeClip(source);
    // Fields sit at odd offsets; read from an odd address too.
    std::vector<std::uint8_t> shifted(clip.size() + 1);
    std::copy(clip.begin(), clip.end(), shifted.begin() + 1);
    // Starting one byte in would expose any read that relies on the alignment of the buffer.
    const ClipHeader h = ClipHeader::Read(std::span(shifted).subspan(1));
    EXPECT_EQ(h.version, -2);
    EXPECT_EQ(h.wrapMode, 0x0104);
    EXPECT_EQ(h.isLooping, 1);
    EXPECT_EQ(h.sampleRate, 2.0f);
    EXPECT_EQ(h.clipType, ClipHeader::ClipType::UniformScales);
    EXPECT_TRUE(h.UsesScaleBlock());
    EXPECT_EQ(h.boneCount, 3);
    EXPECT_EQ(h.duration, 1.0f);
    EXPECT_GT(h.scaleOffset, 0u);
    EXPECT_GT(h.blendShapeOffset, h.scaleOffset);
    EXPECT_EQ(h.scaleOffset % 16, 0u);
    EXPECT_EQ(h.blendShapeCount, 2);
    // 31 bytes is one short of the header, which must be refused rather than read past the end.
    EXPECT_THROW(ClipHeader::Read(std::span(clip).first(31)), engine::ArgumentError);
}

TEST(ClipHeader, OnlyTheExactUniformScalesTypeUsesTheScaleBlock) {
    // 5 is 4 + 1 and 12 is 8 + 4, so both contain the bit of type 4 and would pass a flag test.
    for (std::uint8_t type : {0, 1, 5, 8, 12}) {
        ClipHeader h;
        h.clipType = static_cast<ClipHeader::ClipType>(type);
        EXPECT_FALSE(h.UsesScaleBlock()) << int(type);
    }
}

} // namespace
