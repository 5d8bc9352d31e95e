/*
 * Accepts or refuses the bytes of one track block, which the sampler later walks without bounds
 * checks. ValidateBlock goes from the header to the channel bits, then the layout and last the
 * samples, and the later stages rely on the earlier ones. The channel bits decide how many samples
 * a group holds, so LayoutSize adds up the expected size from them before SamplesSane follows the
 * same path through the data.
 */
#include "platform/clipcodec/block_validation.h"

#include <cmath>
#include <cstring>

namespace clipcodec {
namespace {

// Rotations are stored normalised; this much drift in the squared length is accepted.
constexpr float kUnitTolerance = 1e-3f;

bool Finite(const float* v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(v[i])) {
            return false;
        }
    }
    return true;
}

// The float run at p (inside the validated size).
void LoadFloats(const std::uint8_t* p, float* out, std::size_t n) {
    std::memcpy(out, p, n * sizeof(float));
}

// Checks one rotation group of count keys at p.
bool RotationsSane(const std::uint8_t* p, std::uint64_t count) {
    float previous[4] = {};
    for (std::uint64_t k = 0; k < count; ++k, p += kTransformSampleSize) {
        float q[4];
        LoadFloats(p, q, 4);
        // Tested before the length because a NaN would slip through there: its comparison with the
        // tolerance is false.
        if (!Finite(q, 4)) {
            return false;
        }
        const float lengthSquared = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
        if (std::fabs(lengthSquared - 1.0f) > kUnitTolerance) {
            return false;
        }
        const float dot = q[0] * previous[0] + q[1] * previous[1] + q[2] * previous[2] + q[3] * previous[3];
        // Neighbouring unit keys with a dot product of at least 0 blend to a squared length of
        // about 0.5 or more, so the sampler's Nlerp can divide by the length. The first key has no
        // predecessor and may lie in either hemisphere.
        if (k > 0 && dot < 0.0f) {
            return false;
        }
        std::memcpy(previous, q, sizeof q);
    }
    return true;
}

// Checks a run of count vectors (three floats used of four) at p.
bool VectorsSane(const std::uint8_t* p, std::uint64_t count) {
    // The step is the full 16 bytes though three floats are read; w goes unchecked because the
    // sampler overwrites it in both translation and stretch.
    for (std::uint64_t k = 0; k < count; ++k, p += kTransformSampleSize) {
        float v[3];
        LoadFloats(p, v, 3);
        if (!Finite(v, 3)) {
            return false;
        }
    }
    return true;
}

bool ScalarsSane(const std::uint8_t* p, std::uint64_t count) {
    for (std::uint64_t k = 0; k < count; ++k, p += sizeof(float)) {
        float v;
        LoadFloats(p, &v, 1);
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// The byte size the tracks need, or 0 once it passes limit (the size the header claims), so a
// hostile count cannot overflow the sum.
std::uint64_t LayoutSize(const BlockHeader& h, const std::uint8_t* bits, BlockKind kind,
                         std::uint64_t limit) {
    // Two bones with 3 keys, only the first one's rotation animated: 32 + 16 for header and bits,
    // then 48 + 16 + 16 and 3 * 16 for the groups, 176 in all.
    std::uint64_t size = kBlockHeaderSize + ChannelBitsSize(h.trackCount);
    for (std::uint32_t t = 0; t < h.trackCount && size <= limit; ++t) {
        if (kind == BlockKind::Transforms) {
            size += TransformGroupSize(bits[t] & kRotationAnimated, h.sampleCount) +
                    TransformGroupSize(bits[t] & kTranslationAnimated, h.sampleCount) +
                    TransformGroupSize(bits[t] & kStretchAnimated, h.sampleCount);
        } else {
            size += ScalarTrackSize(bits[t] & kValueAnimated, h.sampleCount);
        }
    }
    return size <= limit ? size : 0;
}

// Walks p over the groups in stored order, which the sampler's Cursor also follows. It does no
// bounds check, so the layout must already have matched byteSize.
bool SamplesSane(const BlockHeader& h, const std::uint8_t* block, BlockKind kind) {
    const std::uint8_t* bits = block + kBlockHeaderSize;
    const std::uint8_t* p = bits + ChannelBitsSize(h.trackCount);
    for (std::uint32_t t = 0; t < h.trackCount; ++t) {
        if (kind == BlockKind::Transforms) {
            const std::uint64_t rotations = bits[t] & kRotationAnimated ? h.sampleCount : 1;
            const std::uint64_t translations = bits[t] & kTranslationAnimated ? h.sampleCount : 1;
            const std::uint64_t stretches = bits[t] & kStretchAnimated ? h.sampleCount : 1;
            if (!RotationsSane(p, rotations)) {
                return false;
            }
            p += rotations * kTransformSampleSize;
            if (!VectorsSane(p, translations)) {
                return false;
            }
            p += translations * kTransformSampleSize;
            if (!VectorsSane(p, stretches)) {
                return false;
            }
            p += stretches * kTransformSampleSize;
        } else {
            const bool animated = bits[t] & kValueAnimated;
            if (!ScalarsSane(p, animated ? h.sampleCount : 1)) {
                return false;
            }
            p += ScalarTrackSize(animated, h.sampleCount);
        }
    }
    return true;
}

} // namespace

std::string_view BlockErrorText(BlockError error) {
    switch (error) {
    case BlockError::None:
        return "valid";
    case BlockError::Truncated:
        return "truncated";
    case BlockError::Misaligned:
        return "not 16-byte aligned";
    case BlockError::WrongMagic:
        return "wrong magic";
    case BlockError::TrackCountMismatch:
        return "track count mismatch";
    case BlockError::BadHeader:
        return "bad block header";
    case BlockError::BadChannelBits:
        return "unknown channel bits";
    case BlockError::SizeMismatch:
        return "byte size mismatch";
    case BlockError::BadSample:
        return "bad sample";
    }
    return "unknown error";
}

BlockError ValidateBlock(std::span<const std::uint8_t> bytes, BlockKind kind, std::uint32_t trackCount) {
    if (bytes.size() < kBlockHeaderSize) {
        return BlockError::Truncated;
    }
    if (reinterpret_cast<std::uintptr_t>(bytes.data()) % kBlockAlignment != 0) {
        return BlockError::Misaligned;
    }
    const BlockHeader h = ReadBlockHeader(bytes.data());
    if (h.magic != BlockMagic(kind)) {
        return BlockError::WrongMagic;
    }
    // Bytes beyond byteSize are allowed, so the span may run on past the block.
    if (h.byteSize > bytes.size()) {
        return BlockError::Truncated;
    }
    // The sampler writes one output element for each track the block claims, so a count above the
    // caller's would run past its output.
    if (h.trackCount != trackCount) {
        return BlockError::TrackCountMismatch;
    }
    const bool timingOk =
        std::isfinite(h.sampleRate) && h.sampleRate > 0.0f && std::isfinite(h.duration) && h.duration >= 0.0f;
    // The sampler takes sampleCount - 1 as its last key, which would wrap around for 0. A duration
    // of 0 passes, as a clip with one key has it.
    if (h.sampleCount == 0 || h.flags != 0 || h.reserved != 0 || !timingOk) {
        return BlockError::BadHeader;
    }
    // The bit table has to lie inside the block before the loop below reads it; 17 tracks need 32
    // + 32 bytes.
    if (kBlockHeaderSize + ChannelBitsSize(h.trackCount) > h.byteSize) {
        return BlockError::SizeMismatch;
    }
    const std::uint8_t* bits = bytes.data() + kBlockHeaderSize;
    for (std::uint32_t t = 0; t < h.trackCount; ++t) {
        if ((bits[t] & ~ChannelMask(kind)) != 0) {
            return BlockError::BadChannelBits;
        }
    }
    // The match is exact, so a byteSize that leaves spare bytes after the last track fails as
    // well.
    if (LayoutSize(h, bits, kind, h.byteSize) != h.byteSize) {
        return BlockError::SizeMismatch;
    }
    return SamplesSane(h, bytes.data(), kind) ? BlockError::None : BlockError::BadSample;
}

} // namespace clipcodec
