// Feeds arbitrary bytes to ACLAnimationClip as a compressed clip. Input: a first byte, then the
// clip's bytes when it is even; when it is odd, the rest is a list of (offset, byte) patches, two
// bytes of offset each, applied to a valid encoded clip, so that damage deep inside the blocks is
// reached too. A clip that passes the check is sampled at a few times, in every mode, into buffers of exactly
// its track counts (so the sanitizers see any read or write outside the clip or the buffers), and its first
// pose must be sane: unit rotations and no NaN.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "animation/acl/acl_animation_clip.h"
#include "framework/log/flog.h"
#include "platform/clipcodec/clip_encoder.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace {

// Four bones of three keys, uniform scales and two blend shapes.
std::string SeedClip() {
    clipcodec::ClipSource source;
    source.clipType = 4;
    source.sampleRate = 4.0f;
    source.sampleCount = 3;
    for (int i = 0; i < 4; ++i) {
        const float f = static_cast<float>(i);
        source.bones.push_back(
            {{{0, 0, 0, 1}, {0, f, 0, 1}, {1, 0, 0, f}}, {{f, 0, 0}}, {{1, 1, 1}, {2, 2, f}, {3, 3, 3}}});
        source.uniformScales.push_back(i % 2 ? std::vector<float>{1, 2, 3} : std::vector<float>{f});
    }
    source.blendShapes = {{0, 1, 0.5f}, {0.25f}};
    const std::vector<std::uint8_t> bytes = clipcodec::EncodeClip(source);
    return std::string(bytes.begin(), bytes.end());
}

std::string ClipBytes(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || data[0] % 2 == 0) {
        return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    }
    static const std::string seed = SeedClip();
    std::string clip = seed;
    for (std::size_t i = 1; i + 2 < size; i += 3) {
        const std::size_t at = (data[i] | data[i + 1] << 8) % clip.size();
        clip[at] = static_cast<char>(data[i + 2]);
    }
    return clip;
}

void RequireSane(const std::vector<TransformQvvs>& pose) {
    for (const TransformQvvs& p : pose) {
        const float length = std::sqrt(p.rotation.x * p.rotation.x + p.rotation.y * p.rotation.y +
                                       p.rotation.z * p.rotation.z + p.rotation.w * p.rotation.w);
        const float floats[] = {p.position.x, p.position.y, p.position.z, p.stretch.x,
                                p.stretch.y,  p.stretch.z,  p.scale};
        bool sane = std::fabs(length - 1.0f) < 1e-3f;
        for (float f : floats) {
            sane = sane && !std::isnan(f);
        }
        if (!sane) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetStderrSink(false);
        FLog::Level = FLog::LogLevel::Error;
        return true;
    }();
    (void)quiet;

    ACLAnimationClip clip(engine::TextAsset("fuzz", ClipBytes(data, size)));
    if (!clip.IsValid()) {
        return 0;
    }
    std::vector<TransformQvvs> pose(static_cast<std::size_t>(clip.boneCount()));
    std::vector<float> shapes(static_cast<std::size_t>(clip.blendShapeCount()));
    const float d = clip.duration();
    const float times[] = {-1.0f, 0.0f, 0.37f * d, d, d + 1.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float t : times) {
        for (std::uint8_t mode = 0; mode <= 4; ++mode) {
            const auto m = static_cast<AclBridge::KeyframeInterpolationMode>(mode);
            clip.SamplePose(pose, t, 1.0f, true, m);
            RequireSane(pose);
            clip.SamplePose(pose, t, 0.5f, false, m);
            clip.SampleBlendShapes(shapes, t, 1.0f, true, m);
            clip.SampleBlendShapes(shapes, t, 0.5f, false, m);
        }
    }
    return 0;
}
