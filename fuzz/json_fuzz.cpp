// Feeds arbitrary bytes to the reader of outside JSON. It must never crash, never hand back a value
// nested deeper than its limit, and what it accepts must survive being written and read again; the
// element-text scanner must agree with it on what it accepted.

#include "platform/engine/json_reader.h"
#include "platform/engine/record.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The deepest container nesting of json (1 for a flat array or object), walked without recursion.
std::size_t Depth(const Json& json) {
    std::size_t deepest = 0;
    std::vector<std::pair<const Json*, std::size_t>> pending{{&json, 1}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) {
            continue;
        }
        deepest = std::max(deepest, depth);
        for (const auto& child : *value) {
            pending.emplace_back(&child, depth + 1);
        }
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::ParseJson<nlohmann::json>(text);
    (void)engine::JsonElementText(text, {1, 0});
    const auto json = engine::ParseJson(text);
    if (!json) {
        return 0;
    }
    if (Depth(*json) > engine::kJsonNestingLimit) {
        std::abort();
    }
    const auto again = engine::ParseJson(engine::DumpJson(*json));
    if (!again || *again != *json) {
        std::abort();
    }
    if (json->is_array() && !json->empty()) {
        const auto element = engine::JsonElementText(text, {0});
        const auto parsed = element ? engine::ParseJson(*element) : std::nullopt;
        if (!parsed || *parsed != (*json)[0]) {
            std::abort();
        }
    }
    return 0;
}
