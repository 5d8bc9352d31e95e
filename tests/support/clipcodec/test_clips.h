#pragma once
// Compressed clips for tests: a small known clip and 16-byte-aligned storage for clip bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/clipcodec/clip_encoder.h"

namespace nibtest {

// Clip bytes at a 16-byte-aligned address, as clips are held for sampling.
class AlignedBytes {
public:
    explicit AlignedBytes(std::span<const std::uint8_t> bytes);

    std::uint8_t* data() { return reinterpret_cast<std::uint8_t*>(chunks_.data()); }
    std::size_t size() const { return size_; }
    std::span<std::uint8_t> bytes() { return {data(), size_}; }
    std::uint8_t& operator[](std::size_t i) { return data()[i]; }

private:
    struct alignas(16) Chunk {
        std::uint8_t b[16];
    };
    std::vector<Chunk> chunks_;
    std::size_t size_;
};

// Three bones, three keys two per second (keys at 0, 0.5 and 1 s):
//   bone 0: rotation about z by 0, 90 and 180 degrees; translation (0,0,0), (1,2,3), (2,4,6);
//           stretch (1,1,1) constant
//   bone 1: rotation (0.6, 0, 0, 0.8) and translation (5, 0, 0) constant; stretch 1, 2, 3
//   bone 2: rotation (0, 0, 0, 2) (stored normalised), translation (0, 1, 0), stretch 1
clipcodec::ClipSource ThreeBoneClip();

} // namespace nibtest
