#pragma once
// Writes compressed clips: the 32-byte clip header, then our track blocks (docs/clip-format.md).
// This is the offline side of the codec; the game only reads clips.

#include <array>
#include <cstdint>
#include <vector>

namespace clipcodec {

// A rotation quaternion (x, y, z, w) and a vector (x, y, z).
using Quaternion = std::array<float, 4>;
using Vector3 = std::array<float, 3>;

// The samples of one bone. Each channel holds either one sample (constant) or one per key.
struct BoneTrack {
    std::vector<Quaternion> rotations;
    std::vector<Vector3> translations;
    std::vector<Vector3> stretches;
};

// What a clip is made of. Keys are 1 / sampleRate apart; the duration is
// (sampleCount - 1) / sampleRate.
struct ClipSource {
    std::int16_t version = 1;
    std::uint16_t wrapMode = 0;
    bool isLooping = false;
    std::uint8_t clipType = 1; // 4 writes the uniform-scale block
    float sampleRate = 30.0f;
    std::uint32_t sampleCount = 1;
    std::vector<BoneTrack> bones;
    // One track per bone when clipType is 4, else none; one value or one per key each.
    std::vector<std::vector<float>> uniformScales;
    // Blend-shape tracks; a float block is written when there is at least one.
    std::vector<std::vector<float>> blendShapes;
};

// The clip's bytes. A channel whose samples are all equal is stored as a constant; rotations are
// normalised, each track's first key is put in the w >= 0 hemisphere and every later key in the
// hemisphere of the one before. Throws engine::ArgumentError for a source that cannot be written
// (a channel of another length, non-finite or zero-length values, more than 32767 tracks, a
// sample rate that is not positive, scale tracks that do not match the bones or the clip type).
std::vector<std::uint8_t> EncodeClip(const ClipSource& source);

} // namespace clipcodec
