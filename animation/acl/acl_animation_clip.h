#pragma once
// ACLAnimationClip: owns one compressed clip, copied out of a text asset into 16-byte-aligned
// memory (so the transform block at byte 32 is aligned too), and samples it through
// AclBridge::Decompression. The clip is checked when it is made: a clip that fails the check is
// logged as an error and is not valid, so its bytes are never sampled. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "animation/acl/keyframe_interpolation_mode.h"
#include "animation/acl/transform_qvvs.h"

namespace engine {
class TextAsset;
}

class ACLAnimationClip {
public:
    // An empty clip: no data, not valid.
    ACLAnimationClip();
    // A copy of the asset's bytes, named after it; the asset is not kept.
    explicit ACLAnimationClip(const engine::TextAsset& asset);
    // Disposes.
    ~ACLAnimationClip();
    ACLAnimationClip(const ACLAnimationClip&) = delete;
    ACLAnimationClip& operator=(const ACLAnimationClip&) = delete;

    // The copy exists: made from a clip that passed the check and not disposed.
    bool IsValid() const { return data_ != nullptr; }

    // Header bytes 2-3; the setter rewrites those two bytes only. 0 (and no write) when not valid.
    std::uint16_t wrapMode() const;
    void SetWrapMode(std::uint16_t mode);
    // Header byte 4; the setter rewrites that byte only.
    bool isLooping() const;
    void SetIsLooping(bool looping);
    // From the header; 0 when not valid.
    float duration() const;
    int boneCount() const;
    int blendShapeCount() const;
    // The text asset's name.
    const std::string& name() const { return name_; }

    // Samples every bone at time into localTransforms (at least boneCount elements): overwrite
    // stores pose x blendWeight, else adds it. Throws engine::InvalidOperationError when the clip
    // is not valid and engine::ArgumentError when the buffer is too short.
    void SamplePose(std::span<TransformQvvs> localTransforms, float time, float blendWeight, bool overwrite,
                    AclBridge::KeyframeInterpolationMode mode);
    // Samples every blend shape into outputBuffer (at least blendShapeCount floats) the same way.
    // A clip without blend shapes clears the whole buffer when overwriting and leaves it otherwise.
    void SampleBlendShapes(std::span<float> outputBuffer, float time, float blendWeight, bool overwrite,
                           AclBridge::KeyframeInterpolationMode mode);

    // Frees the copy, logging "animationClip <name> <id> disposed" at debug level; afterwards the
    // clip is not valid. Disposing again does nothing.
    void Dispose();

    // The clip's bytes (empty when not valid).
    std::span<const std::uint8_t> compressedClipDataAligned16() const { return {data_.get(), size_}; }

private:
    struct AlignedDelete {
        void operator()(std::uint8_t* p) const;
    };

    void RequireValid() const;

    std::unique_ptr<std::uint8_t[], AlignedDelete> data_;
    std::size_t size_ = 0;
    std::string name_;
    // Stable for the object's life, distinct between objects; names the clip in the log.
    int hashCode_;
};
