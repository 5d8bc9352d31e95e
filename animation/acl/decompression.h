#pragma once
// The binding over the codec's four sampling entry points: finds the blocks of a compressed clip
// from its header and hands them over with the output buffer.
//
// Clips must have passed ValidateClip (clip_validation.h); ACLAnimationClip does that when it is
// made. Each call still checks what it can at no cost: the header is there, the counts are not
// negative, the output holds every track, and the blocks it hands over lie inside the clip, are
// of their kind and hold the header's track count. A failed check throws engine::ArgumentError
// and samples nothing.

#include <cstdint>
#include <span>

#include "animation/acl/keyframe_interpolation_mode.h"
#include "animation/acl/qvvs.h"

namespace AclBridge {

struct Decompression {
    using KeyframeInterpolationMode = AclBridge::KeyframeInterpolationMode;

    // output[i] = pose of bone i at time x blendFactor, for every bone of the clip. The scale block
    // is used only when the clip type is exactly UniformScales.
    static void SamplePoseBlendedFirst(std::span<const std::uint8_t> compressedTransformsClip,
                                       std::span<Qvvs> output, float blendFactor, float time,
                                       KeyframeInterpolationMode mode);
    // output[i] += pose of bone i at time x blendFactor.
    static void SamplePoseBlendedAdd(std::span<const std::uint8_t> compressedTransformsClip,
                                     std::span<Qvvs> output, float blendFactor, float time,
                                     KeyframeInterpolationMode mode);
    // output[j] = value of float track j at time x blendFactor; returns 0. The span carries the
    // clip's byte length.
    static int SampleBlendShapesBlendedFirst(std::span<const std::uint8_t> compressedFloatsClip,
                                             std::span<float> output, float blendFactor, float time,
                                             KeyframeInterpolationMode mode);
    // output[j] += value of float track j at time x blendFactor.
    static void SampleBlendShapesBlenddAdd(std::span<const std::uint8_t> compressedFloatsClip,
                                           std::span<float> output, float blendFactor, float time,
                                           KeyframeInterpolationMode mode);
};

} // namespace AclBridge
