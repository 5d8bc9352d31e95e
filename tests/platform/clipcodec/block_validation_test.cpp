/*
 * Damages an encoded transform block in one way at a time and checks which error the validator
 * reports. Each case starts from a fresh block, changes its bytes, the expected track count or the
 * visible length, and validates it from an aligned buffer. The second test covers what lies
 * outside the bytes: the block kind asked for and the address the block starts at.
 */
#include "platform/clipcodec/block_validation.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clipcodec/clip_encoder.h"
#include "tests/support/clipcodec/test_clips.h"

namespace {

using clipcodec::BlockError;
using clipcodec::BlockKind;

// The transform block of the three-bone clip, alone and aligned.
std::vector<std::uint8_t> TransformBlock() {
    // Skips the clip's own 32-byte header, so offsets in the cases below count from the start of
    // the block.
    const std::vector<std::uint8_t> clip = clipcodec::EncodeClip(nibtest::ThreeBoneClip());
    return {clip.begin() + 32, clip.end()};
}

// Copies bytes rather than writing through a cast pointer, so the offset needs no particular
// alignment.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}

void PutF32(std::vector<std::uint8_t>& b, std::size_t at, float v) {
    std::memcpy(b.data() + at, &v, 4);
}

// Block layout of the three-bone clip: header 32, channel bits 16, then bone 0's three rotation keys.
constexpr std::size_t kBits = 32;
// 32 + 16 = 48. A rotation key is four floats, 16 bytes, so bone 0's keys start at 48, 64 and 80.
constexpr std::size_t kFirstRotation = 48;

// The cases patch these header fields by offset: magic at 0, byte size at 4, flags at 12, key
// count at 16, sample rate at 20 and duration at 24. A change to the header layout must be
// followed here.
TEST(BlockValidation, RefusesDamagedBlocks) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        BlockError expected;
        std::uint32_t tracks = 3;
        // Shortens only the view passed to the validator, so the byte size stored in the block
        // stays as it was.
        std::size_t cut = 0; // bytes taken off the end
    } cases[] = {
        {"intact", [](auto&) {}, BlockError::None},
        {"shorter than its header", [](auto& b) { b.resize(20); }, BlockError::Truncated},
        {"shorter than its byte size", [](auto&) {}, BlockError::Truncated, 3, 16},
        {"wrong magic", [](auto& b) { b[0] ^= 0xFF; }, BlockError::WrongMagic},
        {"another track count", [](auto&) {}, BlockError::TrackCountMismatch, 4},
        {"no keys", [](auto& b) { PutU32(b, 16, 0); }, BlockError::BadHeader},
        {"an unknown flag", [](auto& b) { PutU32(b, 12, 1); }, BlockError::BadHeader},
        {"a negative duration", [](auto& b) { PutF32(b, 24, -1.0f); }, BlockError::BadHeader},
        {"a sample rate of 0", [](auto& b) { PutF32(b, 20, 0.0f); }, BlockError::BadHeader},
        {"an unknown channel bit", [](auto& b) { b[kBits + 1] |= 0x10; }, BlockError::BadChannelBits},
        {"a byte size past its tracks",
         [](auto& b) {
             // The stored size grows together with the buffer. Otherwise the block would count as
             // truncated before its tracks were compared with its size.
             PutU32(b, 4, static_cast<std::uint32_t>(b.size() + 16));
             b.resize(b.size() + 16);
         },
         BlockError::SizeMismatch},
        {"a channel claimed animated without its keys", [](auto& b) { b[kBits + 2] |= 0x01; },
         BlockError::SizeMismatch},
        {"more keys than its size holds", [](auto& b) { PutU32(b, 16, 0xFFFFFFFFu); },
         BlockError::SizeMismatch},
        {"a NaN sample",
         [](auto& b) { PutF32(b, kFirstRotation + 16 + 16 * 3, std::numeric_limits<float>::quiet_NaN()); },
         BlockError::BadSample},
        {"a rotation not of unit length", [](auto& b) { PutF32(b, kFirstRotation + 12, 2.0f); },
         BlockError::BadSample},
        {"a key in the other hemisphere",
         [](auto& b) {
             // Negating all four components gives the same rotation at the same length, so only
             // the sign relative to key 0 is wrong.
             for (int i = 0; i < 4; ++i) {
                 float v;
                 std::memcpy(&v, b.data() + kFirstRotation + 16 + 4 * i, 4);
                 PutF32(b, kFirstRotation + 16 + 4 * i, -v);
             }
         },
         BlockError::BadSample},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> block = TransformBlock();
        c.damage(block);
        nibtest::AlignedBytes bytes(block);
        const auto span = bytes.bytes().first(bytes.size() - c.cut);
        EXPECT_EQ(clipcodec::ValidateBlock(span, BlockKind::Transforms, c.tracks), c.expected)
            << c.name << ": "
            << clipcodec::BlockErrorText(clipcodec::ValidateBlock(span, BlockKind::Transforms, c.tracks));
    }
}

TEST(BlockValidation, ChecksKindAndAlignment) {
    const std::vector<std::uint8_t> block = TransformBlock();
    nibtest::AlignedBytes bytes(block);
    // An intact transform block fails as a float block, because each kind is told by its magic.
    EXPECT_EQ(clipcodec::ValidateBlock(bytes.bytes(), BlockKind::Floats, 3), BlockError::WrongMagic);
    // Four bytes in front push an otherwise unchanged block off the alignment of the buffer.
    std::vector<std::uint8_t> shifted(block.size() + 4);
    std::memcpy(shifted.data() + 4, block.data(), block.size());
    nibtest::AlignedBytes misaligned(shifted);
    EXPECT_EQ(clipcodec::ValidateBlock(misaligned.bytes().subspan(4), BlockKind::Transforms, 3),
              BlockError::Misaligned);
}

} // namespace
