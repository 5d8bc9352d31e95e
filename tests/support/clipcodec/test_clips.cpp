/*
 * Builds the known test clip and copies clip bytes into aligned storage.
 */
#include "tests/support/clipcodec/test_clips.h"

#include <cmath>
#include <cstring>

namespace nibtest {

// Rounds up to whole 16-byte chunks: 17 bytes take 2 chunks, while size() stays 17.
AlignedBytes::AlignedBytes(std::span<const std::uint8_t> bytes)
    : chunks_((bytes.size() + 15) / 16), size_(bytes.size()) {
    if (!bytes.empty()) {
        std::memcpy(data(), bytes.data(), bytes.size());
    }
}

clipcodec::ClipSource ThreeBoneClip() {
    // sin and cos of 45 degrees, the half angle of the 90-degree key.
    const float h = std::sqrt(0.5f);
    clipcodec::ClipSource clip;
    clip.sampleRate = 2.0f;
    clip.sampleCount = 3;
    clip.bones = {
        {{{0, 0, 0, 1}, {0, 0, h, h}, {0, 0, 1, 0}}, {{0, 0, 0}, {1, 2, 3}, {2, 4, 6}}, {{1, 1, 1}}},
        {{{0.6f, 0, 0, 0.8f}}, {{5, 0, 0}}, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}},
        {{{0, 0, 0, 2}}, {{0, 1, 0}}, {{1, 1, 1}}},
    };
    return clip;
}

} // namespace nibtest
