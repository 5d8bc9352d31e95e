/*
 * Turns tightly packed RGBA bytes into a PNG in memory through libpng's simplified API. The
 * texture overload passes its size and pixels to the other one, which checks them and then encodes
 * in two passes.
 */
#include "platform/assets/png_encoder.h"

#include <png.h>

#include <string>

#include "platform/assets/asset_objects.h"
#include "platform/engine/errors.h"

namespace assets {

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0) {
        throw engine::ArgumentError("a PNG picture needs a positive width and height, not " +
                                    std::to_string(width) + " x " + std::to_string(height));
    }
    // Widened before multiplying, since int would overflow: 30000 x 30000 x 4 is 3,600,000,000.
    // libpng gets a bare pointer, so the exact match below keeps it from reading past the pixels.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected) {
        throw engine::ArgumentError("a " + std::to_string(width) + " x " + std::to_string(height) +
                                    " RGBA picture needs " + std::to_string(expected) + " bytes, not " +
                                    std::to_string(rgba.size()));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;

    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    // A null target makes libpng only report the size. The row stride of 0 means rows follow each
    // other without padding.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr) == 0) {
        throw engine::FormatError(std::string("PNG encoding failed: ") + image.message);
    }
    std::vector<std::uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr) == 0) {
        throw engine::FormatError(std::string("PNG encoding failed: ") + image.message);
    }
    // The second call stores the bytes really written in size.
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> EncodePng(const Texture2D& texture) {
    return EncodePng(texture.Width(), texture.Height(), texture.Pixels());
}

} // namespace assets
