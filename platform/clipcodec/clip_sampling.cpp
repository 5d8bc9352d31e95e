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
    // Integer clamps as well: a large key count is not exact as a float.
    const auto index = [last](float f) { return std::min(static_cast<std::uint32_t>(f), last); };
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

struct F4 {
    float x, y, z, w;
};

F4 Load4(const std::uint8_t* p) {
    F4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

float Load1(const std::uint8_t* p) {
    float v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

F4 Lerp(const F4& a, const F4& b, float t) {
    const float s = 1.0f - t;
    return {a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t};
}

// Rotations of one track are in one hemisphere from key to key, so the blend never nears zero.
F4 Nlerp(const F4& a, const F4& b, float t) {
    const F4 q = Lerp(a, b, t);
    const float inv = 1.0f / std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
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
    F4 NextGroup(bool animated, bool rotation) {
        if (!animated) {
            const F4 v = Load4(data_);
            data_ += kTransformSampleSize;
            return rotation ? Nlerp(v, v, 0.0f) : v;
        }
        const F4 a = Load4(data_ + keys_.k0 * kTransformSampleSize);
        const F4 b = Load4(data_ + keys_.k1 * kTransformSampleSize);
        data_ += std::size_t{header_.sampleCount} * kTransformSampleSize;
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

// Byte layout of one pose element.
constexpr std::size_t kPoseSize = 48;
constexpr std::size_t kTranslationW = 28;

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
        const F4 r = transforms.NextGroup(bits & kRotationAnimated, true);
        const F4 t = transforms.NextGroup(bits & kTranslationAnimated, false);
        const F4 s = transforms.NextGroup(bits & kStretchAnimated, false);
        const bool scaled = hasScales && i < scales.TrackCount();
        const float scale = scaled ? scales.NextScalar(scales.Bits(i) & kValueAnimated) : 1.0f;
        float e[12] = {r.x, r.y, r.z, r.w, t.x, t.y, t.z, 0.0f, s.x, s.y, s.z, scale};
        if constexpr (kAdd) {
            float acc[12];
            std::memcpy(acc, out, sizeof acc);
            for (int j = 0; j < 12; ++j) {
                acc[j] += e[j] * weight;
            }
            // Translation w is not a sample: its bytes stay exactly as they were.
            std::memcpy(out, acc, kTranslationW);
            std::memcpy(out + kTranslationW + 4, acc + 8, kPoseSize - kTranslationW - 4);
        } else {
            for (float& v : e) {
                v *= weight;
            }
            e[7] = 0.0f;
            std::memcpy(out, e, kPoseSize);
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
