#pragma once
// The layout of our track blocks (docs/clip-format.md): a 32-byte block header, one byte of
// channel bits per track, then 16-byte-aligned float32 samples. Shared by the encoder, the
// validator and the sampler; callers outside the codec only need the kinds.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace clipcodec {

static_assert(std::endian::native == std::endian::little, "samples are read as little-endian floats");

// What a block's tracks hold.
enum class BlockKind : std::uint8_t {
    Transforms,    // rotation, translation and stretch per bone
    UniformScales, // one uniform scale per bone
    Floats,        // one value per track (blend shapes)
};

// Byte size of the block header; samples and bits start after it.
inline constexpr std::size_t kBlockHeaderSize = 32;
// Alignment of block starts and of every sample run inside a block.
inline constexpr std::size_t kBlockAlignment = 16;

// The block magic of a kind: "NCXF", "NCSC", "NCFL" as bytes in that order.
constexpr std::uint32_t BlockMagic(BlockKind kind) {
    switch (kind) {
    case BlockKind::Transforms:
        return 0x4658434Eu;
    case BlockKind::UniformScales:
        return 0x4353434Eu;
    case BlockKind::Floats:
        return 0x4C46434Eu;
    }
    return 0;
}

// Channel bits of one track: a set bit means the group holds one sample per key, a clear bit
// means it holds a single constant sample.
inline constexpr std::uint8_t kRotationAnimated = 1u << 0;
inline constexpr std::uint8_t kTranslationAnimated = 1u << 1;
inline constexpr std::uint8_t kStretchAnimated = 1u << 2;
inline constexpr std::uint8_t kValueAnimated = 1u << 0;

// The bits a track of this kind may use.
constexpr std::uint8_t ChannelMask(BlockKind kind) {
    return kind == BlockKind::Transforms ? (kRotationAnimated | kTranslationAnimated | kStretchAnimated)
                                         : kValueAnimated;
}

// The fields of a block header, in their byte order.
struct BlockHeader {
    std::uint32_t magic = 0;       // @0
    std::uint32_t byteSize = 0;    // @4, the whole block with its header
    std::uint32_t trackCount = 0;  // @8
    std::uint32_t flags = 0;       // @12, no flag is defined yet: must be 0
    std::uint32_t sampleCount = 0; // @16, keys per animated group, >= 1
    float sampleRate = 0;          // @20, keys per second
    float duration = 0;            // @24, seconds; sampling time is clamped to [0, duration]
    std::uint32_t reserved = 0;    // @28, must be 0
};
static_assert(sizeof(BlockHeader) == kBlockHeaderSize);

// Copies the header out of the first 32 bytes at block (which must hold them).
inline BlockHeader ReadBlockHeader(const std::uint8_t* block) {
    BlockHeader header;
    std::memcpy(&header, block, sizeof header);
    return header;
}

constexpr std::size_t AlignUp(std::size_t n, std::size_t alignment) {
    return (n + alignment - 1) / alignment * alignment;
}

// Bytes of the channel-bit table of a block, padded so that samples start aligned.
constexpr std::size_t ChannelBitsSize(std::uint32_t trackCount) {
    return AlignUp(trackCount, kBlockAlignment);
}

// Transform samples are four floats each (translation and stretch pad w with 0).
inline constexpr std::size_t kTransformSampleSize = 16;

// Bytes of one transform group: its samples.
constexpr std::uint64_t TransformGroupSize(bool animated, std::uint32_t sampleCount) {
    return (animated ? std::uint64_t{sampleCount} : 1u) * kTransformSampleSize;
}

// Bytes of one scalar track: its floats padded to a multiple of four.
constexpr std::uint64_t ScalarTrackSize(bool animated, std::uint32_t sampleCount) {
    const std::uint64_t floats = animated ? std::uint64_t{sampleCount} : 1u;
    return (floats + 3) / 4 * 16;
}

} // namespace clipcodec
