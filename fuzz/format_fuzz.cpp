// Feeds arbitrary bytes to the composite formatter (as a format text) and to the lenient record
// reader. Input: format text, then an optional NUL byte and the JSON text (the whole input when there
// is no NUL).

#include "platform/engine/errors.h"
#include "platform/engine/format.h"
#include "platform/engine/record.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

enum class Color : std::uint8_t { Red, Green };
NIB_ENUM_NAMES(Color, Red, Green)

struct Part {
    std::string id;
    float weight = 0;
    Color color = Color::Red;
};
NIB_RECORD(Part, id, weight, color)

struct Crate {
    std::string name;
    std::int64_t count = 0;
    std::uint8_t level = 0;
    bool open = false;
    double price = 0;
    Part main;
    std::vector<Part> parts;
    std::optional<std::vector<int>> codes;
    std::map<std::string, double> tags;
};
NIB_RECORD(Crate, name, count, level, open, price, main, parts, codes, tags)

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view fmt = input.substr(0, split);
    const std::string_view json = split == std::string_view::npos ? input : input.substr(split + 1);

    try {
        engine::Format(fmt, 42, -7, 3.14159, 0.1f, true, "text", fuzz::Color::Green,
                       std::numeric_limits<std::uint64_t>::max(), -0.0,
                       std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<std::int8_t>::min(),
                       1e300);
    } catch (const engine::FormatError&) {
    }
    fuzz::Color color = fuzz::Color::Red;
    engine::ParseEnum(fmt, color);

    fuzz::Crate crate;
    if (engine::FromJson(json, crate)) {
        // Writing what was read and reading it back must settle after one pass.
        fuzz::Crate again;
        const std::string first = engine::ToJson(crate);
        if (!engine::FromJson(first, again)) {
            std::abort();
        }
        const std::string second = engine::ToJson(again);
        fuzz::Crate third;
        if (!engine::FromJson(second, third) || engine::ToJson(third) != second) {
            std::abort();
        }
    }
    return 0;
}
