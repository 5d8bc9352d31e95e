#pragma once
// The 32-byte header at the start of every compressed clip, little-endian, fields unaligned.
// Block offsets count from byte 32, where the transform block starts.

#include <cstddef>
#include <cstdint>
#include <span>

namespace AclBridge {

struct ClipHeader {
    // What the clip holds besides its transforms. Only exactly UniformScales uses the scale block.
    enum class ClipType : std::uint8_t { None = 0, Skeleton = 1, UniformScales = 4, BlendShapes = 8 };

    static constexpr std::size_t kSize = 32;
    // Where the fields that clips may rewrite in place sit.
    static constexpr std::size_t kWrapModeOffset = 2;
    static constexpr std::size_t kIsLoopingOffset = 4;

    std::int16_t version = 0;           // @0, carried, not interpreted
    std::uint16_t wrapMode = 0;         // @2, the engine's wrap mode
    std::uint8_t isLooping = 0;         // @4, 0 or 1
    float sampleRate = 0;               // @6, carried, not interpreted
    ClipType clipType = ClipType::None; // @10
    std::int16_t boneCount = 0;         // @12, transform tracks in the avatar's bone order
    float duration = 0;                 // @14, seconds
    std::uint32_t scaleOffset = 0;      // @18, the uniform-scale block, from byte 32
    std::uint32_t blendShapeOffset = 0; // @22, the float block, from byte 32
    std::int16_t blendShapeCount = 0;   // @26, float tracks

    // Copies the header out of the first 32 bytes of a clip. Throws engine::ArgumentError when the
    // clip is shorter.
    static ClipHeader Read(std::span<const std::uint8_t> compressedClip);

    // Whether the uniform-scale block is used.
    bool UsesScaleBlock() const { return clipType == ClipType::UniformScales; }
};

} // namespace AclBridge
