#include "platform/clipcodec/clip_sampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/clipcodec/block_format.h"

namespace clipcodec {
namespace {

// A sampling position this close to a key (in keys) is that key, so that a time written as
// k / sampleRate lands on key k in every mode despite float rounding.
constexpr float kKeySnap = 1e-4f;

enum Mode : std::uint8_t { Interpolate = 0, Floor = 1, Ceil = 2, Nearest = 3 };

// The two keys around a time and the weight of the second.
struct Keys {
    std::uint32_t k0 = 0;
    std::uint32_t k1 = 0;
    float alpha = 0;
};

Keys KeysAt(const BlockHeader& h, float time, std::uint8_t mode) {
    const std::uint32_t last = h.sampleCount - 1;
    const float t = std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, h.duration);
    float p = std::min(t * h.sampleRate, static_cast<float>(last));
    if (const float key = std::round(p); std::fabs(p - key) < kKeySnap) {
        p = key;
    }
    // Clamped before the conversion: a large key count is not exact as a float, and its float
    // may not fit the integer.
    const auto index = [last](float f) {
        return f >= static_cast<float>(last) ? last : std::min(static_cast<std::uint32_t>(f), last);
    };
    switch (mode) {
    case Floor:
        return {index(std::floor(p)), index(std::floor(p)), 0.0f};
    case Ceil:
        return {index(std::ceil(p)), index(std::ceil(p)), 0.0f};
    case Nearest:
        return {index(std::floor(p + 0.5f)), index(std::floor(p + 0.5f)), 0.0f};
    default: {
        const std::uint32_t k0 = index(std::floor(p));
        return {k0, std::min(k0 + 1, last), std::clamp(p - static_cast<float>(k0), 0.0f, 1.0f)};
    }
    }
}

// Four floats in one register (a GCC and clang vector extension: SSE on x86, NEON on arm64).
using V4 = float __attribute__((vector_size(16)));

V4 Load4(const std::uint8_t* p) {
    V4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store4(std::uint8_t* p, V4 v) {
    std::memcpy(p, &v, sizeof v);
}

float Load1(const std::uint8_t* p) {
    float v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

V4 Lerp(V4 a, V4 b, float t) {
    return a * (1.0f - t) + b * t;
}

// Rotations of one track are in one hemisphere from key to key, so the blend never nears zero.
V4 Nlerp(V4 a, V4 b, float t) {
    const V4 q = Lerp(a, b, t);
    const V4 sq = q * q;
    return q * (1.0f / std::sqrt((sq[0] + sq[1]) + (sq[2] + sq[3])));
}

// Walks the groups of one block in track order.
class Cursor {
public:
    Cursor(const std::uint8_t* block, float time, std::uint8_t mode)
        : header_(ReadBlockHeader(block)), keys_(KeysAt(header_, time, mode)),
          bits_(block + kBlockHeaderSize), data_(bits_ + ChannelBitsSize(header_.trackCount)) {}

    std::uint32_t TrackCount() const { return header_.trackCount; }
    std::uint8_t Bits(std::uint32_t track) const { return bits_[track]; }

    // The next transform group: a rotation (nlerp) or a vector (lerp).
    V4 NextGroup(bool animated, bool rotation) {
        V4 a, b;
        if (animated) {
            a = Load4(data_ + keys_.k0 * kTransformSampleSize);
            b = Load4(data_ + keys_.k1 * kTransformSampleSize);
            data_ += std::size_t{header_.sampleCount} * kTransformSampleSize;
        } else {
            a = b = Load4(data_);
            data_ += kTransformSampleSize;
        }
        return rotation ? Nlerp(a, b, keys_.alpha) : Lerp(a, b, keys_.alpha);
    }

    // The next scalar track.
    float NextScalar(bool animated) {
        float v;
        if (!animated) {
            v = Load1(data_);
        } else {
            const float a = Load1(data_ + keys_.k0 * sizeof(float));
            const float b = Load1(data_ + keys_.k1 * sizeof(float));
            v = a * (1.0f - keys_.alpha) + b * keys_.alpha;
        }
        data_ += ScalarTrackSize(animated, header_.sampleCount);
        return v;
    }

private:
    BlockHeader header_;
    Keys keys_;
    const std::uint8_t* bits_;
    const std::uint8_t* data_;
};

// One pose element: rotation, translation (w not a sample), stretch with the scale in w.
constexpr std::size_t kPoseSize = 48;

template <bool kAdd>
void SamplePose(const void* transformTracks, const void* scaleTracks, void* output, float weight, float time,
                std::uint8_t mode) {
    Cursor transforms(static_cast<const std::uint8_t*>(transformTracks), time, mode);
    const bool hasScales = scaleTracks != nullptr;
    // Without a scale block the cursor is never read; point it at the transforms to stay valid.
    Cursor scales(static_cast<const std::uint8_t*>(hasScales ? scaleTracks : transformTracks), time, mode);
    auto* out = static_cast<std::uint8_t*>(output);
    for (std::uint32_t i = 0; i < transforms.TrackCount(); ++i, out += kPoseSize) {
        const std::uint8_t bits = transforms.Bits(i);
        const V4 r = transforms.NextGroup(bits & kRotationAnimated, true) * weight;
        V4 t = transforms.NextGroup(bits & kTranslationAnimated, false) * weight;
        V4 s = transforms.NextGroup(bits & kStretchAnimated, false);
        const bool scaled = hasScales && i < scales.TrackCount();
        s[3] = scaled ? scales.NextScalar(scales.Bits(i) & kValueAnimated) : 1.0f;
        s *= weight;
        if constexpr (kAdd) {
            // Translation w is not a sample: its bits stay exactly as they were (a lane copy, not
            // an addition of 0, which would turn -0 into 0).
            const V4 oldT = Load4(out + 16);
            t += oldT;
            t[3] = oldT[3];
            Store4(out, Load4(out) + r);
            Store4(out + 16, t);
            Store4(out + 32, Load4(out + 32) + s);
        } else {
            t[3] = 0.0f;
            Store4(out, r);
            Store4(out + 16, t);
            Store4(out + 32, s);
        }
    }
}

template <bool kAdd>
void SampleFloats(const void* floatTracks, float* output, float weight, float time, std::uint8_t mode) {
    Cursor tracks(static_cast<const std::uint8_t*>(floatTracks), time, mode);
    for (std::uint32_t j = 0; j < tracks.TrackCount(); ++j) {
        const float v = tracks.NextScalar(tracks.Bits(j) & kValueAnimated) * weight;
        output[j] = kAdd ? output[j] + v : v;
    }
}

} // namespace
} // namespace clipcodec

extern "C" {

void samplePoseBlendedFirst(const void* transformTracks, const void* scaleTracks, void* output,
                            float blendFactor, float time, uint8_t mode) {
    clipcodec::SamplePose<false>(transformTracks, scaleTracks, output, blendFactor, time, mode);
}

void samplePoseBlendedAdd(const void* transformTracks, const void* scaleTracks, void* output,
                          float blendFactor, float time, uint8_t mode) {
    clipcodec::SamplePose<true>(transformTracks, scaleTracks, output, blendFactor, time, mode);
}

void sampleFloatsBlendedFirst(const void* floatTracks, float* output, float blendFactor, float time,
                              uint8_t mode) {
    clipcodec::SampleFloats<false>(floatTracks, output, blendFactor, time, mode);
}

void sampleFloatsBlendedAdd(const void* floatTracks, float* output, float blendFactor, float time,
                            uint8_t mode) {
    clipcodec::SampleFloats<true>(floatTracks, output, blendFactor, time, mode);
}

} // extern "C"
