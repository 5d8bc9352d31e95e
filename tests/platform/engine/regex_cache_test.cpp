/*
 * Checks the cache behind CachedRegex: equal pattern texts share one compiled object, unusable
 * patterns give null with a warning, and old entries are dropped once the cache is full. No case
 * clears the cache, so each one uses pattern texts of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/engine/regex_cache.h"

namespace {

using engine::CachedRegex;

TEST(RegexCacheTest, CompilesEachPatternOnceAsEcmaScript) {
    const auto body = CachedRegex("^[A-Za-z0-9_]+?_Body$");
    ASSERT_NE(body, nullptr);
    // Built at run time from two pieces, so the hit must come from equal contents, not from the
    // address of a literal.
    EXPECT_EQ(CachedRegex(std::string("^[A-Za-z0-9_]+?_") + "Body$"), body);
    EXPECT_TRUE(std::regex_search("Pet_01_Body", *body));
    EXPECT_FALSE(std::regex_search("Pet_01_Body2", *body));

    // Unanchored patterns match anywhere; "+?" is lazy.
    std::smatch match;
    const std::string text = "Eye__L";
    ASSERT_TRUE(std::regex_search(text, match, *CachedRegex("Eye_+?")));
    // A greedy "+" would take both underscores and give "Eye__".
    EXPECT_EQ(match.str(), "Eye_");
}

TEST(RegexCacheTest, BadPatternsGiveNullAndOneWarning) {
    engine::CaptureSink log;
    EXPECT_EQ(CachedRegex("(unclosed"), nullptr);
    EXPECT_EQ(CachedRegex("(unclosed"), nullptr);
    EXPECT_EQ(log.Count(engine::LogKind::Warning, "(unclosed"), 1u);

    // Deep nesting would overflow the compiler's recursion; such lengths are refused up front.
    const std::size_t depth = engine::kMaxRegexPatternLength;
    EXPECT_EQ(CachedRegex(std::string(depth, '(') + "a" + std::string(depth, ')')), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "refused"));
}

TEST(RegexCacheTest, DropsTheOldestPatternWhenFull) {
    const auto first = CachedRegex("first-of-many");
    // With "first-of-many" this makes capacity + 1 different patterns, one more than fits.
    for (std::size_t i = 0; i < engine::kRegexCacheCapacity; ++i) {
        ASSERT_NE(CachedRegex("filler" + std::to_string(i)), nullptr);
    }
    const auto again = CachedRegex("first-of-many");
    ASSERT_NE(again, nullptr);
    // Since first is still held, its address can't be reused, so a different pointer proves a
    // second compile.
    EXPECT_NE(again, first);                                 // compiled anew
    EXPECT_TRUE(std::regex_search("first-of-many", *first)); // the old holder's copy still works
}

} // namespace
