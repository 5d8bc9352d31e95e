#pragma once
// PNG encoding of RGBA pictures (8 bits per channel), for pictures written to disk for the
// platform's native side.

#include <cstdint>
#include <span>
#include <vector>

namespace assets {

class Texture2D;

// Encodes width * height RGBA pixels, rows in stored order (the first row is the top of the
// picture), as PNG bytes. Throws engine::ArgumentError when a size is not positive or the pixel
// count does not match, engine::FormatError when the encoder fails.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba);
// The texture's pixels as PNG bytes; throws as above.
std::vector<std::uint8_t> EncodePng(const Texture2D& texture);

} // namespace assets
