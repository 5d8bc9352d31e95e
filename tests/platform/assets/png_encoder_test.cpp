// PNG encoding of RGBA pictures, checked by decoding the bytes again with the PNG library.

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/asset_objects.h"
#include "platform/assets/png_encoder.h"
#include "platform/engine/errors.h"

namespace {

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Reads the picture with libpng's simplified interface. A failure is reported to the running test
// and leaves an empty or incomplete result, so the caller's comparison fails as well.
Decoded Decode(const std::vector<std::uint8_t>& png) {
    png_image image{};
    // The library rejects the structure unless the version is set and the rest is zeroed.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
        ADD_FAILURE() << "not a PNG: " << image.message;
        return {};
    }
    // Asks for four bytes per pixel however the file stores them. It has to be set before
    // PNG_IMAGE_SIZE, which derives the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    Decoded out{static_cast<int>(image.width), static_cast<int>(image.height),
                std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    // A row stride of 0 means tightly packed rows from the top down, the layout of the input.
    if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << "unreadable PNG: " << image.message;
    }
    return out;
}

// Every byte differs, so a swapped channel, a flipped row or a lost alpha shows.
std::vector<std::uint8_t> Pattern(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The factor 7 is odd, so values repeat only after 256 bytes: 3, 10, 17 and so on,
        // wrapping from 255 to 6. In the 32 x 32 picture that is every two rows, so neighbouring
        // rows still differ.
        pixels[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return pixels;
}

TEST(PngEncoder, DecodesBackToTheSamePixelsRowsAndSize) {
    // The sizes that are not square would reveal width and height being swapped.
    const std::vector<std::pair<int, int>> sizes = {{1, 1}, {3, 2}, {2, 5}, {32, 32}};
    for (const auto& [width, height] : sizes) {
        const std::vector<std::uint8_t> pixels = Pattern(width, height);
        const std::vector<std::uint8_t> png = assets::EncodePng(width, height, pixels);
        // Fatal, because the next check reads eight bytes without looking at the size again.
        ASSERT_GE(png.size(), 8u);
        EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
                  (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
        const Decoded decoded = Decode(png);
        EXPECT_EQ(decoded.width, width);
        EXPECT_EQ(decoded.height, height);
        EXPECT_EQ(decoded.rgba, pixels) << width << " x " << height;
    }
}

TEST(PngEncoder, EncodesATextureAsItsPixels) {
    const assets::Texture2D texture("t", 2, 3, Pattern(2, 3));
    const Decoded decoded = Decode(assets::EncodePng(texture));
    EXPECT_EQ(decoded.width, 2);
    EXPECT_EQ(decoded.height, 3);
    EXPECT_EQ(decoded.rgba, texture.Pixels());
}

TEST(PngEncoder, RefusesEmptySizesAndPixelCountsThatDoNotMatch) {
    struct Case {
        int width;
        int height;
        std::size_t bytes;
    };
    // The zero sizes come with a matching count of 0 bytes, so the size itself must be refused. A
    // 2 x 2 picture needs 16 bytes; 15 and 17 miss that by one on either side.
    for (const Case& c : std::vector<Case>{{0, 1, 0}, {1, 0, 0}, {-1, 1, 4}, {2, 2, 15}, {2, 2, 17}}) {
        const std::vector<std::uint8_t> pixels(c.bytes);
        EXPECT_THROW(assets::EncodePng(c.width, c.height, pixels), engine::ArgumentError)
            << c.width << " x " << c.height << " with " << c.bytes;
    }
}

} // namespace
