#pragma once
// The one reader of JSON text from outside the program (game-server answers, SDK callback records,
// manifests, settings, content data, preference files). It never throws, and it refuses nesting
// deeper than kJsonNestingLimit: a deep text costs no more than a flat one, and every value it
// returns is shallow enough to walk, copy, dump or destroy with plain recursion.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The deepest nesting of arrays and objects ParseJson accepts; deeper text is malformed.
inline constexpr std::size_t kJsonNestingLimit = 512;

// The value of text, or nullopt when text is not one complete JSON value or nests deeper than
// kJsonNestingLimit. Json is nlohmann::ordered_json (member order kept) or nlohmann::json.
template <class Json = nlohmann::ordered_json> std::optional<Json> ParseJson(std::string_view text);

extern template std::optional<nlohmann::ordered_json> ParseJson<nlohmann::ordered_json>(std::string_view);
extern template std::optional<nlohmann::json> ParseJson<nlohmann::json>(std::string_view);

// The exact text of the value reached from the top of text through the given array indices
// ({1, 0}: element 0 of element 1), as it stands in text; nullopt when there is no such element.
// Meant for text that ParseJson accepts; on other text it answers nullopt or some slice of text.
std::optional<std::string_view> JsonElementText(std::string_view text,
                                                std::initializer_list<std::size_t> path);

} // namespace engine
