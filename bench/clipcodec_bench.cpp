// Sampling two compressed clips of 80 animated bones into one pose (First, then Add), through the
// codec's entry points and through ACLAnimationClip's checked wrapper, beside a plain loop that
// blends the same keys from uncompressed arrays.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "animation/acl/acl_animation_clip.h"
#include "platform/clipcodec/clip_encoder.h"
#include "platform/clipcodec/clip_sampling.h"
#include "platform/engine/resources.h"

namespace {

// Measures the cost of blending two animation clips, weighted 0.4 and 0.6, into one 80-bone pose
// by three routes. Synthetic keys are generated once per clip; two benchmarks encode them into
// compressed assets, and the third flattens them into a float array. All three step through the
// same frame times and count 160 bones per iteration, so the results differ only by the sampling
// route. Encoding and flattening happen before the timed loops.
constexpr int kBones = 80;
// 31 keys enclose 30 intervals, which puts the last key, index 30, at exactly 1.0 second.
constexpr std::uint32_t kKeys = 31; // one second at 30 keys per second

// Every channel of every bone animated.
clipcodec::ClipSource Source(float phase) {
    clipcodec::ClipSource source;
    source.sampleRate = 30.0f;
    source.sampleCount = kKeys;
    for (int b = 0; b < kBones; ++b) {
        clipcodec::BoneTrack bone;
        for (std::uint32_t k = 0; k < kKeys; ++k) {
            // The value shifts with key, clip phase and bone, so no two neighbouring keys or bones
            // are alike. With phase 1, key 10 and bone 20 it is 0.5 + 1 + 0.2 = 1.7.
            const float a = 0.05f * static_cast<float>(k) + phase + 0.01f * static_cast<float>(b);
            bone.rotations.push_back({std::sin(a) * 0.5f, 0.1f, std::cos(a) * 0.3f, 1.0f});
            bone.translations.push_back({a, 2 * a, -a});
            bone.stretches.push_back({1 + 0.1f * a, 1.0f, 1 - 0.05f * a});
        }
        source.bones.push_back(std::move(bone));
    }
    return source;
}

engine::TextAsset Asset(const clipcodec::ClipSource& source) {
    const std::vector<std::uint8_t> bytes = clipcodec::EncodeClip(source);
    // Building the string from an iterator range keeps zero bytes inside the encoded data, where a
    // C-string constructor would stop at the first one.
    return engine::TextAsset("bench", std::string(bytes.begin(), bytes.end()));
}

// The times of one frame after another, wrapping within the clip.
float FrameTime(std::int64_t frame) {
    // The result runs from 0 to 28/29 and never reaches 1, so a following key always exists. Apart
    // from 0, these times fall between keys: frame 1 gives 30/29, about 1.034 key steps, so
    // interpolation is really exercised.
    return static_cast<float>(frame % 29) / 29.0f;
}

void BM_EntryPointsTwoClips80Bones(benchmark::State& state) {
    ACLAnimationClip a(Asset(Source(0.0f))), b(Asset(Source(1.0f)));
    const std::uint8_t* ta = a.compressedClipDataAligned16().data() + 32;
    const std::uint8_t* tb = b.compressedClipDataAligned16().data() + 32;
    std::vector<TransformQvvs> pose(kBones);
    std::int64_t frame = 0;
    for (auto _ : state) {
        const float t = FrameTime(frame++);
        samplePoseBlendedFirst(ta, nullptr, pose.data(), 0.4f, t, 0);
        samplePoseBlendedAdd(tb, nullptr, pose.data(), 0.6f, t, 0);
        // Together with the clobber below, this makes the compiler treat the pose as read, so the
        // sampling cannot be dropped as unused work.
        benchmark::DoNotOptimize(pose.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBones * 2);
}
BENCHMARK(BM_EntryPointsTwoClips80Bones);

void BM_ClipWrapperTwoClips80Bones(benchmark::State& state) {
    ACLAnimationClip a(Asset(Source(0.0f))), b(Asset(Source(1.0f)));
    std::vector<TransformQvvs> pose(kBones);
    std::int64_t frame = 0;
    for (auto _ : state) {
        const float t = FrameTime(frame++);
        // The flag is true for the first clip and false for the second, matching the First and Add
        // calls of the entry-point benchmark.
        a.SamplePose(pose, t, 0.4f, true, AclBridge::KeyframeInterpolationMode::Interpolate);
        b.SamplePose(pose, t, 0.6f, false, AclBridge::KeyframeInterpolationMode::Interpolate);
        benchmark::DoNotOptimize(pose.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBones * 2);
}
BENCHMARK(BM_ClipWrapperTwoClips80Bones);

// Baseline: the same keys uncompressed, twelve floats per bone and key, key after key, blended by
// a plain loop (the rotation renormalised as nlerp does).
struct RawClip {
    explicit RawClip(const clipcodec::ClipSource& source) : keys(std::size_t{kKeys} * kBones * 12) {
        for (int b = 0; b < kBones; ++b) {
            for (std::uint32_t k = 0; k < kKeys; ++k) {
                // Bones of one key lie side by side, so sampling a time reads two contiguous runs
                // of 960 floats. Key 2, bone 5 starts at (2 * 80 + 5) * 12 = 1980.
                float* p = &keys[(k * kBones + b) * 12];
                const auto& r = source.bones[b].rotations[k];
                const float n = 1.0f / std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2] + r[3] * r[3]);
                const auto& t = source.bones[b].translations[k];
                const auto& s = source.bones[b].stretches[k];
                // Each group is padded to four floats: rotation at 0 to 3, translation at 4 to 7,
                // stretch at 8 to 11. The source rotations are not unit length, so they are scaled
                // by n here.
                const float pose[12] = {r[0] * n, r[1] * n, r[2] * n, r[3] * n, t[0], t[1],
                                        t[2],     0,        s[0],     s[1],     s[2], 1};
                std::copy(pose, pose + 12, p);
            }
        }
    }
    std::vector<float> keys;
};

// Expects a time from 0 to 1 second, since k0 is not clamped. Time 15/29 gives p of about 15.52,
// hence keys 15 and 16 with alpha about 0.52.
template <bool kAdd> void BlendRaw(const RawClip& clip, float* out, float weight, float time) {
    const float p = time * 30.0f;
    const auto k0 = static_cast<std::uint32_t>(p);
    // At time 1, k0 is already the last key, 30; the clamp keeps k1 at 30 instead of reading past
    // the array.
    const std::uint32_t k1 = std::min(k0 + 1, kKeys - 1);
    const float alpha = p - static_cast<float>(k0);
    const float* a = &clip.keys[k0 * kBones * 12];
    const float* b = &clip.keys[k1 * kBones * 12];
    for (int i = 0; i < kBones; ++i, a += 12, b += 12, out += 12) {
        float s[12];
        for (int j = 0; j < 12; ++j) {
            s[j] = a[j] * (1.0f - alpha) + b[j] * alpha;
        }
        // Interpolation shortens the rotation, so one factor both restores unit length and applies
        // the weight. No sign flip is needed between keys, because every source rotation has a
        // positive w of 1 that dominates the dot product.
        const float n = weight / std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2] + s[3] * s[3]);
        for (int j = 0; j < 12; ++j) {
            const float v = s[j] * (j < 4 ? n : weight);
            out[j] = kAdd ? out[j] + v : v;
        }
    }
}

void BM_PlainLoopTwoRawClips80Bones(benchmark::State& state) {
    const RawClip a(Source(0.0f)), b(Source(1.0f));
    std::vector<float> pose(kBones * 12);
    std::int64_t frame = 0;
    for (auto _ : state) {
        const float t = FrameTime(frame++);
        // The false variant overwrites the previous frame's pose and the true one adds to it, so
        // this order must hold or values would pile up across frames.
        BlendRaw<false>(a, pose.data(), 0.4f, t);
        BlendRaw<true>(b, pose.data(), 0.6f, t);
        benchmark::DoNotOptimize(pose.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBones * 2);
}
BENCHMARK(BM_PlainLoopTwoRawClips80Bones);

} // namespace
