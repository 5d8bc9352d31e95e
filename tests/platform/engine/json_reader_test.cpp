/*
 * Feeds literal and generated texts to ParseJson and JsonElementText and compares the outcome with
 * what a strict reader must give. Nested and Mixed build texts of a chosen depth, so the same
 * shapes can be tried on both sides of kJsonNestingLimit. The remaining cases pin refusal of
 * incomplete or trailing text, and lookup of an element's original text by a path of array
 * indexes.
 */
#include "platform/engine/json_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using engine::JsonElementText;
using engine::kJsonNestingLimit;
using engine::ParseJson;

// Nested(2) gives "[[]]": the innermost pair is empty, so depth counts the containers exactly.
std::string Nested(std::size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

// Objects and arrays alternating, depth levels in all.
std::string Mixed(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += i % 2 == 0 ? "{\"k\":" : "[";
    }
    text += "1";
    // Closers go from the innermost level outwards so each matches the opener of its index:
    // Mixed(3) is {"k":[{"k":1}]}. The test comes before the decrement, so the unsigned index
    // never wraps inside the body.
    for (std::size_t i = depth; i-- > 0;) {
        text += i % 2 == 0 ? "}" : "]";
    }
    return text;
}

TEST(JsonReader, NestingUpToTheLimitIsReadAndDeeperIsMalformed) {
    EXPECT_TRUE(ParseJson(Nested(kJsonNestingLimit)).has_value());
    EXPECT_TRUE(ParseJson(Mixed(kJsonNestingLimit)).has_value());
    EXPECT_TRUE(ParseJson<nlohmann::json>(Mixed(kJsonNestingLimit)).has_value());
    EXPECT_FALSE(ParseJson(Nested(kJsonNestingLimit + 1)).has_value());
    EXPECT_FALSE(ParseJson(Mixed(kJsonNestingLimit + 1)).has_value());
    EXPECT_FALSE(ParseJson<nlohmann::json>(Mixed(kJsonNestingLimit + 1)).has_value());
    // Far past the limit, and a text that never closes: refused without exhausting the stack.
    EXPECT_FALSE(ParseJson("[1," + Nested(1000000) + "]").has_value());
    EXPECT_FALSE(ParseJson(std::string(1000000, '[')).has_value());
    // Siblings do not add up: depth is nesting, not the number of containers.
    std::string siblings = "[";
    for (int i = 0; i < 2000; ++i) {
        siblings += Nested(10) + ",";
    }
    // Each group ends in a comma and a trailing comma is malformed, hence the final 0. The real
    // depth is 11.
    siblings += "0]";
    EXPECT_TRUE(ParseJson(siblings).has_value());
}

TEST(JsonReader, OnlyOneCompleteValueIsAccepted) {
    for (const char* text : {"", " ", "{", "[1,]", "{\"a\":1} x", "[1][2]", "nul", "\"a\xFF\""}) {
        EXPECT_FALSE(ParseJson(text).has_value()) << text;
    }
    const auto json = ParseJson(R"( {"z": 1, "a": [true, null, 0.5], "z": 2} )");
    ASSERT_TRUE(json.has_value());
    // A repeated key keeps its first position and takes its last value.
    EXPECT_EQ(json->dump(), R"({"z":2,"a":[true,null,0.5]})");
}

TEST(JsonReader, ElementTextIsTheTextAsWritten) {
    const std::string_view text = R"( [ {"ts": 1} ,
        [ { "x" : "]\"}" , "y": [1, {"z": []}] }, -2.5e3 , "a,b" ], true ] )";
    struct Case {
        std::initializer_list<std::size_t> path;
        std::optional<std::string_view> want;
    };
    const Case cases[] = {
        {{}, text.substr(1, text.size() - 2)},
        {{0}, R"({"ts": 1})"},
        {{1, 0}, R"({ "x" : "]\"}" , "y": [1, {"z": []}] })"},
        {{1, 1}, "-2.5e3"},
        {{1, 2}, R"("a,b")"},
        {{2}, "true"},
        {{3}, std::nullopt},
        {{0, 0}, std::nullopt},
        {{1, 3}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonElementText(text, c.path), c.want) << (c.want ? *c.want : "none");
    }
    EXPECT_EQ(JsonElementText("[]", {0}), std::nullopt);
    EXPECT_EQ(JsonElementText("[[]]", {0}), "[]");
}

} // namespace
