/*
 * Checks that new GUIDs, as text and as bytes, have the version 4 layout and do not repeat.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/engine/guid.h"

namespace {

TEST(GuidTest, NewGuidsAreDistinctLowerCaseVersionFourTexts) {
    // Version 4 (random) with the standard variant bits.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string guid = engine::NewGuid();
        EXPECT_TRUE(std::regex_match(guid, form)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(GuidTest, NewGuidBytesCarryTheVersionAndDiffer) {
    const auto a = engine::NewGuidBytes();
    const auto b = engine::NewGuidBytes();
    EXPECT_NE(a, b);
    // The high four bits of byte 6 hold the version. The top two bits of byte 8 are binary 10,
    // which is why the text form has 8, 9, a or b there.
    EXPECT_EQ(a[6] >> 4, 4);
    EXPECT_EQ(a[8] >> 6, 2);
}

} // namespace
