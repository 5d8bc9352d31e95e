/*
 * Turns stored bytes into data assets and textures, and textures back into bytes. Both loaders
 * check their whole input before they build an object, so a bad file ends in a FormatError.
 */
#include "platform/assets/asset_objects.h"

#include "platform/engine/errors.h"

namespace assets {
namespace {

std::uint32_t ReadLe32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // Going through unsigned char stops a byte such as 0x80 from being sign-extended over the
        // higher bits. Bytes 00 01 00 00 give 256.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

} // namespace

std::shared_ptr<DataAsset> DataAsset::FromText(std::string name, std::string_view text) {
    auto json = engine::ParseJson(text);
    if (!json || !json->is_object()) {
        throw engine::FormatError("data asset " + name + " is not a JSON object");
    }
    return std::make_shared<DataAsset>(std::move(name), std::move(*json));
}

std::shared_ptr<Texture2D> Texture2D::FromBytes(std::string name, std::string_view bytes) {
    if (bytes.size() < 8) {
        throw engine::FormatError("texture " + name + " is truncated");
    }
    const std::uint64_t width = ReadLe32(bytes, 0);
    const std::uint64_t height = ReadLe32(bytes, 4);
    // The limits keep the 64-bit product from wrapping: at most 65536 * 65536 * 4, or 2^34. A 2 by
    // 3 texture needs 24 pixel bytes, 32 in all.
    if (width > 65536 || height > 65536 || bytes.size() - 8 != width * height * 4) {
        throw engine::FormatError("texture " + name + " has a size that does not match its pixels");
    }
    std::vector<std::uint8_t> pixels(bytes.begin() + 8, bytes.end());
    return std::make_shared<Texture2D>(std::move(name), static_cast<int>(width), static_cast<int>(height),
                                       std::move(pixels));
}

std::string Texture2D::ToBytes(int width, int height, const std::vector<std::uint8_t>& pixels) {
    std::string out;
    for (const std::uint32_t value :
         {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)}) {
        for (int i = 0; i < 4; ++i) {
            // Lowest byte first, the order ReadLe32 expects.
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
        }
    }
    out.append(pixels.begin(), pixels.end());
    return out;
}

} // namespace assets
