/*
 * Turns a compressed clip and an output span into the bare pointers that the codec's samplers
 * take. Each entry point reads the header, compares the output length with the track count,
 * locates the blocks through BlockAt and only then calls the codec. The codec is given no output
 * length, so these checks have to come before the call. A failed one throws, which leaves the
 * output untouched.
 */
#include "animation/acl/decompression.h"

#include <string>

#include "animation/acl/clip_header.h"
#include "platform/clipcodec/block_format.h"
#include "platform/clipcodec/clip_sampling.h"
#include "platform/engine/errors.h"

namespace AclBridge {
namespace {

// Never returns, so the code after a refused check can rely on the condition having held.
[[noreturn]] void Refuse(const std::string& why) {
    throw engine::ArgumentError("cannot sample the compressed clip: " + why);
}

// The block at 32 + offset, when its header lies inside the clip, names its kind and track count
// and its byte size fits.
const std::uint8_t* BlockAt(std::span<const std::uint8_t> clip, std::uint64_t offset,
                            clipcodec::BlockKind kind, int tracks) {
    const std::uint64_t at = ClipHeader::kSize + offset;
    // The whole block header has to lie inside the clip before ReadBlockHeader may touch it.
    if (at + clipcodec::kBlockHeaderSize > clip.size()) {
        Refuse("a block lies past the end");
    }
    const clipcodec::BlockHeader h = clipcodec::ReadBlockHeader(clip.data() + at);
    // The subtraction cannot underflow, because the test above proved that at is within the clip.
    // In a clip of 200 bytes with offset 64, at is 96 and byteSize may be at most 104. Only header
    // fields are compared here; the block's data is not examined.
    if (h.magic != clipcodec::BlockMagic(kind) || h.trackCount != static_cast<std::uint32_t>(tracks) ||
        h.byteSize > clip.size() - at) {
        Refuse("a block does not match the header");
    }
    return clip.data() + at;
}

// Pointers into the clip's own bytes, not owned, so they last only as long as the clip's memory.
// scales is null when the clip type does not use the scale block.
struct PoseBlocks {
    const std::uint8_t* transforms;
    const std::uint8_t* scales;
};

PoseBlocks PoseBlocksFor(std::span<const std::uint8_t> clip, std::size_t outputSize) {
    const ClipHeader h = ClipHeader::Read(clip);
    // A longer buffer is accepted: 24 bones fit 24 elements or more. The sign is tested before the
    // cast to an unsigned size.
    if (h.boneCount < 0 || outputSize < static_cast<std::size_t>(h.boneCount)) {
        Refuse("the pose buffer holds " + std::to_string(outputSize) + " of " + std::to_string(h.boneCount) +
               " bones");
    }
    const std::uint8_t* transforms = BlockAt(clip, 0, clipcodec::BlockKind::Transforms, h.boneCount);
    // For the other clip types scaleOffset is not even read, since ValidateClip does not check it
    // for them.
    const std::uint8_t* scales =
        h.UsesScaleBlock() ? BlockAt(clip, h.scaleOffset, clipcodec::BlockKind::UniformScales, h.boneCount)
                           : nullptr;
    return {transforms, scales};
}

const std::uint8_t* FloatBlockFor(std::span<const std::uint8_t> clip, std::size_t outputSize) {
    const ClipHeader h = ClipHeader::Read(clip);
    // Zero is refused along with negative counts, because ValidateClip leaves the blend-shape
    // offset unchecked when there are no shapes. ACLAnimationClip::SampleBlendShapes returns
    // before it gets here in that case.
    if (h.blendShapeCount <= 0) {
        Refuse("the clip has no blend shapes");
    }
    if (outputSize < static_cast<std::size_t>(h.blendShapeCount)) {
        Refuse("the blend-shape buffer holds " + std::to_string(outputSize) + " of " +
               std::to_string(h.blendShapeCount) + " shapes");
    }
    return BlockAt(clip, h.blendShapeOffset, clipcodec::BlockKind::Floats, h.blendShapeCount);
}

} // namespace

void Decompression::SamplePoseBlendedFirst(std::span<const std::uint8_t> compressedTransformsClip,
                                           std::span<Qvvs> output, float blendFactor, float time,
                                           KeyframeInterpolationMode mode) {
    // Throws before the codec sees the output pointer if the buffer is too short or a block does
    // not match.
    const PoseBlocks b = PoseBlocksFor(compressedTransformsClip, output.size());
    samplePoseBlendedFirst(b.transforms, b.scales, output.data(), blendFactor, time,
                           static_cast<std::uint8_t>(mode));
}

void Decompression::SamplePoseBlendedAdd(std::span<const std::uint8_t> compressedTransformsClip,
                                         std::span<Qvvs> output, float blendFactor, float time,
                                         KeyframeInterpolationMode mode) {
    // The same checks as for overwriting; only the codec call differs. The output must already
    // hold the values to add to.
    const PoseBlocks b = PoseBlocksFor(compressedTransformsClip, output.size());
    samplePoseBlendedAdd(b.transforms, b.scales, output.data(), blendFactor, time,
                         static_cast<std::uint8_t>(mode));
}

int Decompression::SampleBlendShapesBlendedFirst(std::span<const std::uint8_t> compressedFloatsClip,
                                                 std::span<float> output, float blendFactor, float time,
                                                 KeyframeInterpolationMode mode) {
    const std::uint8_t* floats = FloatBlockFor(compressedFloatsClip, output.size());
    sampleFloatsBlendedFirst(floats, output.data(), blendFactor, time, static_cast<std::uint8_t>(mode));
    // Constant, since failures are reported by exception.
    return 0;
}

void Decompression::SampleBlendShapesBlenddAdd(std::span<const std::uint8_t> compressedFloatsClip,
                                               std::span<float> output, float blendFactor, float time,
                                               KeyframeInterpolationMode mode) {
    // Reads the buffer as well as writing it, so the caller must have filled or cleared it first.
    const std::uint8_t* floats = FloatBlockFor(compressedFloatsClip, output.size());
    sampleFloatsBlendedAdd(floats, output.data(), blendFactor, time, static_cast<std::uint8_t>(mode));
}

} // namespace AclBridge
