// Script access to ACLAnimationClip. Scripts sample into their own values: SamplePose into an
// array of TransformQvvs (at least boneCount of them), SampleBlendShapes into an array or typed
// array of numbers; both are written back in place.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "animation/acl/acl_animation_clip.h"
#include "platform/engine/errors.h"
#include "platform/engine/resources.h"
#include "platform/script/binding.h"

namespace {

using AclBridge::KeyframeInterpolationMode;

// Gathers the separate script objects into one contiguous buffer, as the sampler needs, and copies
// the results back. The current values are copied in as well, because adding builds on them and
// elements the sampler does not write must come back as they were.
void SamplePoseInto(ACLAnimationClip& clip, const std::vector<std::shared_ptr<TransformQvvs>>& poses,
                    float time, float blendWeight, bool overwrite, KeyframeInterpolationMode mode) {
    std::vector<TransformQvvs> buffer;
    buffer.reserve(poses.size());
    for (const auto& pose : poses) {
        // Refused before sampling, so no script object has changed yet. An exception from
        // clip.SamplePose leaves them untouched too, since the write-back comes last.
        if (!pose) {
            throw engine::ArgumentError("SamplePose needs a TransformQvvs in every element");
        }
        buffer.push_back(*pose);
    }
    clip.SamplePose(buffer, time, blendWeight, overwrite, mode);
    // If one object sits at two indexes, each slot was sampled on its own and the object keeps the
    // result of the later one.
    for (std::size_t i = 0; i < poses.size(); ++i) {
        *poses[i] = buffer[i];
    }
}

void SampleBlendShapesInto(ACLAnimationClip& clip, const script::Object& output, float time,
                           float blendWeight, bool overwrite, KeyframeInterpolationMode mode) {
    if (!output) {
        throw engine::ArgumentError("SampleBlendShapes needs an array of numbers");
    }
    // A length of 0 or less gives an empty buffer, which a clip with blend shapes refuses as too
    // short and a clip without them accepts.
    const int length = output.Get<int>("length");
    std::vector<float> buffer(static_cast<std::size_t>(std::max(length, 0)));
    // The numbers are read even when overwriting, so that elements beyond the clip's blend shapes
    // have a value to go back with.
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] = output.Get<float>(std::to_string(i));
    }
    clip.SampleBlendShapes(buffer, time, blendWeight, overwrite, mode);
    // Writes the whole length, not just the sampled part. Values pass through float, so an
    // untouched 0.1 in a plain array comes back as the nearest float.
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        output.Set(std::to_string(i), buffer[i]);
    }
}

} // namespace

NIB_SCRIPT_BINDINGS(RegisterAclAnimationClipBindings) {
    script::Enum<KeyframeInterpolationMode>("AclBridge.KeyframeInterpolationMode")
        .Value("Interpolate", KeyframeInterpolationMode::Interpolate)
        .Value("Floor", KeyframeInterpolationMode::Floor)
        .Value("Ceil", KeyframeInterpolationMode::Ceil)
        .Value("Nearest", KeyframeInterpolationMode::Nearest);
    // The two sampling methods take spans, so scripts reach them through the helpers above; the
    // other members are bound directly.
    script::Class<ACLAnimationClip>("ACLAnimationClip")
        .Constructor<>()
        .Factory([](const engine::TextAsset* asset) {
            if (asset == nullptr) {
                throw engine::ArgumentError("ACLAnimationClip needs a text asset");
            }
            // Succeeds for a malformed asset as well; a script has to look at IsValid before it
            // samples, or sampling throws.
            return std::make_shared<ACLAnimationClip>(*asset);
        })
        .Property("IsValid", &ACLAnimationClip::IsValid)
        .Property("wrapMode", &ACLAnimationClip::wrapMode, &ACLAnimationClip::SetWrapMode)
        .Property("isLooping", &ACLAnimationClip::isLooping, &ACLAnimationClip::SetIsLooping)
        .Property("duration", &ACLAnimationClip::duration)
        .Property("boneCount", &ACLAnimationClip::boneCount)
        .Property("blendShapeCount", &ACLAnimationClip::blendShapeCount)
        .Property("name", [](ACLAnimationClip& c) { return c.name(); })
        .Method("SamplePose", &SamplePoseInto)
        .Method("SampleBlendShapes", &SampleBlendShapesInto)
        .Method("Dispose", &ACLAnimationClip::Dispose);
}
