/*
 * Turns a ClipSource into the bytes of a clip: the header, the transform block, then the
 * uniform-scale and float blocks if the source calls for them. All of it goes into one growing
 * vector, where Put overwrites bytes that exist already and Append adds new ones. BeginBlock
 * reserves a block's header and bit table, the track loops set the bits and append samples, and
 * EndBlock fills in the size once it is known. Positions are kept as indexes because growth can
 * move the buffer.
 */
#include "platform/clipcodec/clip_encoder.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/clipcodec/block_format.h"
#include "platform/engine/errors.h"

namespace clipcodec {
namespace {

constexpr std::uint8_t kUniformScalesType = 4;
constexpr std::size_t kClipHeaderSize = 32;
constexpr std::size_t kMaxTracks = 32767; // the clip header counts tracks in 16 bits

// Little-endian writes at an offset of a byte buffer.
template <class T> void Put(std::vector<std::uint8_t>& out, std::size_t at, T value) {
    using U = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                                 std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint32_t>>;
    // Works on the bit pattern, so floats and signed values go through the same shifts. Writing
    // byte by byte lets header fields sit at unaligned offsets such as 6 or 14; 0x1234 is stored
    // as 34 12.
    const U bits = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        out[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// n counts floats but padTo counts bytes, and padTo must be at least 4 * n. The resize fills with
// zeros, so three floats padded to 16 bytes end in a zero w.
void Append(std::vector<std::uint8_t>& out, const float* values, std::size_t n, std::size_t padTo) {
    const std::size_t at = out.size();
    out.resize(at + padTo, 0);
    std::memcpy(out.data() + at, values, n * sizeof(float));
}

[[noreturn]] void Refuse(const std::string& why) {
    throw engine::ArgumentError("cannot encode clip: " + why);
}

// Compares bits, not values, so 0 and -0 count as different and leave the channel animated. A
// single sample always equals itself, so after CheckChannel an animated channel is sure to hold
// one sample per key.
template <class V> bool AllEqual(const std::vector<V>& samples) {
    for (const V& s : samples) {
        if (std::memcmp(&s, &samples[0], sizeof(V)) != 0) {
            return false;
        }
    }
    return true;
}

template <class V>
void CheckChannel(const std::vector<V>& samples, std::uint32_t keys, const std::string& what) {
    if (samples.size() != 1 && samples.size() != keys) {
        Refuse(what + " holds " + std::to_string(samples.size()) + " samples, not 1 or " +
               std::to_string(keys));
    }
    for (const V& s : samples) {
        if constexpr (std::is_same_v<V, float>) {
            if (!std::isfinite(s)) {
                Refuse(what + " holds a value that is not finite");
            }
        } else {
            for (float f : s) {
                if (!std::isfinite(f)) {
                    Refuse(what + " holds a value that is not finite");
                }
            }
        }
    }
}

// Normalised, first key with w >= 0, each later key in the hemisphere of the one before.
std::vector<Quaternion> ContinuousRotations(const std::vector<Quaternion>& in, const std::string& what) {
    std::vector<Quaternion> out;
    out.reserve(in.size());
    for (const Quaternion& q : in) {
        const double length =
            std::sqrt(double{q[0]} * q[0] + double{q[1]} * q[1] + double{q[2]} * q[2] + double{q[3]} * q[3]);
        if (!(length > 1e-12)) {
            Refuse(what + " holds a rotation of zero length");
        }
        Quaternion n;
        for (int i = 0; i < 4; ++i) {
            n[i] = static_cast<float>(q[i] / length);
        }
        // q and -q are the same rotation, so the sign is free to choose. Against the identity the
        // dot product is just w: a first key of (0, 0, 0, -2) is stored with w = 1. A dot product
        // of exactly 0 is left alone, and the validator accepts it.
        const Quaternion& ref = out.empty() ? Quaternion{0, 0, 0, 1} : out.back();
        if (n[0] * ref[0] + n[1] * ref[1] + n[2] * ref[2] + n[3] * ref[3] < 0.0f) {
            for (float& f : n) {
                f = -f;
            }
        }
        out.push_back(n);
    }
    return out;
}

// Appends a block header with its size left to fill in; returns where the block starts.
std::size_t BeginBlock(std::vector<std::uint8_t>& out, BlockKind kind, std::size_t tracks,
                       const ClipSource& source, float duration) {
    const std::size_t at = out.size();
    // The zero fill also covers flags and reserved, which the validator requires to be 0. Header,
    // table and sample runs all take multiples of 16 bytes, so each block starts at a multiple of
    // 16 from the start of the buffer.
    out.resize(at + kBlockHeaderSize + ChannelBitsSize(static_cast<std::uint32_t>(tracks)), 0);
    Put(out, at + 0, BlockMagic(kind));
    Put(out, at + 8, static_cast<std::uint32_t>(tracks));
    Put(out, at + 16, source.sampleCount);
    Put(out, at + 20, source.sampleRate);
    Put(out, at + 24, duration);
    return at;
}

void EndBlock(std::vector<std::uint8_t>& out, std::size_t at) {
    // Tests the whole buffer rather than the block, which also keeps the offset of a block that
    // follows within 32 bits.
    if (out.size() > std::numeric_limits<std::uint32_t>::max()) {
        Refuse("more than 4 GiB of samples");
    }
    Put(out, at + 4, static_cast<std::uint32_t>(out.size() - at));
}

// One transform group: four floats per sample, vectors padded with w = 0.
template <class V>
void AppendGroup(std::vector<std::uint8_t>& out, const std::vector<V>& samples, bool animated) {
    const std::size_t n = animated ? samples.size() : 1;
    for (std::size_t k = 0; k < n; ++k) {
        Append(out, samples[k].data(), samples[k].size(), kTransformSampleSize);
    }
}

void WriteTransformBlock(std::vector<std::uint8_t>& out, const ClipSource& source, float duration) {
    const std::size_t at = BeginBlock(out, BlockKind::Transforms, source.bones.size(), source, duration);
    for (std::size_t i = 0; i < source.bones.size(); ++i) {
        const BoneTrack& bone = source.bones[i];
        const std::string name = "bone " + std::to_string(i);
        CheckChannel(bone.rotations, source.sampleCount, name + " rotations");
        CheckChannel(bone.translations, source.sampleCount, name + " translations");
        CheckChannel(bone.stretches, source.sampleCount, name + " stretches");
        // Normalised before the comparison, so keys that differ only in length, such as w = 1 and
        // w = 2 with the rest 0, still collapse to a constant.
        const std::vector<Quaternion> rotations = ContinuousRotations(bone.rotations, name + " rotations");
        const bool r = !AllEqual(rotations);
        const bool t = !AllEqual(bone.translations);
        const bool s = !AllEqual(bone.stretches);
        out[at + kBlockHeaderSize + i] = static_cast<std::uint8_t>(
            (r ? kRotationAnimated : 0) | (t ? kTranslationAnimated : 0) | (s ? kStretchAnimated : 0));
        // The validator and the sampler step through the groups in this order, and nothing in the
        // data tells one group from another.
        AppendGroup(out, rotations, r);
        AppendGroup(out, bone.translations, t);
        AppendGroup(out, bone.stretches, s);
    }
    EndBlock(out, at);
}

void WriteScalarBlock(std::vector<std::uint8_t>& out, BlockKind kind,
                      const std::vector<std::vector<float>>& tracks, const ClipSource& source, float duration,
                      const char* what) {
    const std::size_t at = BeginBlock(out, kind, tracks.size(), source, duration);
    for (std::size_t j = 0; j < tracks.size(); ++j) {
        CheckChannel(tracks[j], source.sampleCount, std::string(what) + " " + std::to_string(j));
        const bool animated = !AllEqual(tracks[j]);
        out[at + kBlockHeaderSize + j] = animated ? kValueAnimated : 0;
        const std::size_t n = animated ? tracks[j].size() : 1;
        // Five animated keys take 32 bytes, 20 of them samples; a constant takes 16.
        Append(out, tracks[j].data(), n, ScalarTrackSize(animated, source.sampleCount));
    }
    EndBlock(out, at);
}

} // namespace

std::vector<std::uint8_t> EncodeClip(const ClipSource& source) {
    if (!(std::isfinite(source.sampleRate) && source.sampleRate > 0.0f)) {
        Refuse("the sample rate must be positive");
    }
    if (source.sampleCount == 0) {
        Refuse("a clip needs at least one key");
    }
    if (source.bones.size() > kMaxTracks || source.blendShapes.size() > kMaxTracks) {
        Refuse("more than 32767 tracks");
    }
    const bool scaled = source.clipType == kUniformScalesType;
    // For type 4 the counts must agree, even when both are 0; for other types a scale track is
    // refused rather than dropped silently.
    if (scaled ? source.uniformScales.size() != source.bones.size() : !source.uniformScales.empty()) {
        Refuse("uniform-scale tracks need clip type 4 and one track per bone");
    }
    // 31 keys at 30 per second last 1 second; a single key gives 0, and a count of 0 would have
    // wrapped around here.
    const float duration = static_cast<float>(source.sampleCount - 1) / source.sampleRate;

    // The offsets at 18 and 22 stay 0 when their block is not written. A real offset cannot be 0,
    // since the transform block comes first and takes at least 32 bytes, even without bones.
    std::vector<std::uint8_t> out(kClipHeaderSize, 0);
    Put(out, 0, source.version);
    Put(out, 2, source.wrapMode);
    Put(out, 4, static_cast<std::uint8_t>(source.isLooping ? 1 : 0));
    Put(out, 6, source.sampleRate);
    Put(out, 10, source.clipType);
    Put(out, 12, static_cast<std::int16_t>(source.bones.size()));
    Put(out, 14, duration);
    WriteTransformBlock(out, source, duration);
    // Block offsets count from the end of the clip header.
    if (scaled) {
        Put(out, 18, static_cast<std::uint32_t>(out.size() - kClipHeaderSize));
        WriteScalarBlock(out, BlockKind::UniformScales, source.uniformScales, source, duration,
                         "uniform scale");
    }
    if (!source.blendShapes.empty()) {
        Put(out, 22, static_cast<std::uint32_t>(out.size() - kClipHeaderSize));
        Put(out, 26, static_cast<std::int16_t>(source.blendShapes.size()));
        WriteScalarBlock(out, BlockKind::Floats, source.blendShapes, source, duration, "blend shape");
    }
    return out;
}

} // namespace clipcodec
