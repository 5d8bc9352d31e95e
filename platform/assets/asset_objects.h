#pragma once
// The engine objects that assets load as, besides engine::TextAsset and scene-object templates.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/object.h"
#include "platform/engine/record.h"

namespace assets {

// A JSON data asset whose fields are read as records by field name.
class DataAsset : public engine::Object {
public:
    DataAsset(std::string name, nlohmann::ordered_json json)
        : Object(std::move(name)), json_(std::move(json)) {}

    const nlohmann::ordered_json& Json() const { return json_; }
    // Reads the data into a record leniently (record.h); false when the data is not an object.
    template <class T> bool Read(T& out) const { return engine::FromJsonValue(json_, out); }

    // A data asset from JSON text; throws engine::FormatError when the text is not a JSON object.
    static std::shared_ptr<DataAsset> FromText(std::string name, std::string_view text);

private:
    nlohmann::ordered_json json_;
};

// A texture stand-in: its size and RGBA pixel bytes. Stored as width and height (4 bytes each,
// little-endian) followed by width * height * 4 bytes.
class Texture2D : public engine::Object {
public:
    Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
        : Object(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    // A texture from its stored bytes; throws engine::FormatError when the sizes do not match.
    static std::shared_ptr<Texture2D> FromBytes(std::string name, std::string_view bytes);
    // The stored bytes of a texture.
    static std::string ToBytes(int width, int height, const std::vector<std::uint8_t>& pixels);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace assets
