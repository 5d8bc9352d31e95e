/*
 * Decides whether a clip's bytes can be sampled and returns the first reason against it. The
 * header comes first, since it supplies the counts and offsets for the block checks, and each
 * later block is looked at only while no reason has been found.
 */
#include "animation/acl/clip_validation.h"

#include "animation/acl/clip_header.h"
#include "platform/clipcodec/block_validation.h"

namespace AclBridge {
namespace {

// Why the block at 32 + offset is refused, or empty.
std::string CheckBlock(std::span<const std::uint8_t> clip, std::uint64_t offset, clipcodec::BlockKind kind,
                       int tracks, const char* what) {
    // Summed in 64 bits: offset 0xFFFFFFFF stays far past the end, where 32 bits would wrap it to
    // 31.
    const std::uint64_t at = ClipHeader::kSize + offset;
    // Must precede subspan, which is undefined for an offset beyond the size.
    if (at >= clip.size()) {
        return std::string(what) + " block offset past the end";
    }
    const clipcodec::BlockError error =
        clipcodec::ValidateBlock(clip.subspan(at), kind, static_cast<std::uint32_t>(tracks));
    if (error != clipcodec::BlockError::None) {
        return std::string(what) + " block: " + std::string(clipcodec::BlockErrorText(error));
    }
    return {};
}

} // namespace

std::string ValidateClip(std::span<const std::uint8_t> compressedClip) {
    // Tested here because Read would throw, while callers expect a reason as text.
    if (compressedClip.size() < ClipHeader::kSize) {
        return "shorter than the 32-byte header";
    }
    const ClipHeader h = ClipHeader::Read(compressedClip);
    // CheckBlock casts the count to unsigned, where -1 would turn into 4294967295 tracks.
    if (h.boneCount < 0 || h.blendShapeCount < 0) {
        return "negative track count";
    }
    std::string why =
        CheckBlock(compressedClip, 0, clipcodec::BlockKind::Transforms, h.boneCount, "transform");
    if (why.empty() && h.UsesScaleBlock()) {
        why = CheckBlock(compressedClip, h.scaleOffset, clipcodec::BlockKind::UniformScales, h.boneCount,
                         "uniform-scale");
    }
    // With a count of 0 the blend-shape offset is ignored, whatever it holds.
    if (why.empty() && h.blendShapeCount > 0) {
        why = CheckBlock(compressedClip, h.blendShapeOffset, clipcodec::BlockKind::Floats, h.blendShapeCount,
                         "blend-shape");
    }
    return why;
}

} // namespace AclBridge
