/*
 * Decodes the fixed header of a compressed clip field by field from raw bytes, so neither field
 * alignment nor the machine's byte order matters. Read checks the length once; Field then indexes
 * without a check of its own, which holds because the last field starts at 26 and ends before 32.
 */
#include "animation/acl/clip_header.h"

#include <bit>
#include <string>
#include <type_traits>

#include "platform/engine/errors.h"

namespace AclBridge {
namespace {

// A little-endian field at an offset of the header, read by copy.
template <class T> T Field(std::span<const std::uint8_t> bytes, std::size_t at) {
    using U = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                                 std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint32_t>>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        // Byte i supplies bits 8i and up: bytes 34 12 give 0x34 | 0x12 << 8 = 0x1234.
        bits = static_cast<U>(bits | U{bytes[at + i]} << (8 * i));
    }
    // Keeps the bits instead of converting the number: 0x3F800000 becomes 1.0f, and 0xFFFF read as
    // int16 becomes -1.
    return std::bit_cast<T>(bits);
}

} // namespace

ClipHeader ClipHeader::Read(std::span<const std::uint8_t> compressedClip) {
    if (compressedClip.size() < kSize) {
        throw engine::ArgumentError("a compressed clip starts with a 32-byte header; got " +
                                    std::to_string(compressedClip.size()) + " bytes");
    }
    ClipHeader h;
    h.version = Field<std::int16_t>(compressedClip, 0);
    h.wrapMode = Field<std::uint16_t>(compressedClip, 2);
    h.isLooping = Field<std::uint8_t>(compressedClip, 4);
    h.sampleRate = Field<float>(compressedClip, 6);
    // Not compared with the enumerators; a byte that names none of them is kept and simply means
    // no scale block.
    h.clipType = Field<ClipType>(compressedClip, 10);
    h.boneCount = Field<std::int16_t>(compressedClip, 12);
    h.duration = Field<float>(compressedClip, 14);
    h.scaleOffset = Field<std::uint32_t>(compressedClip, 18);
    h.blendShapeOffset = Field<std::uint32_t>(compressedClip, 22);
    h.blendShapeCount = Field<std::int16_t>(compressedClip, 26);
    return h;
}

} // namespace AclBridge
