/*
 * Pins the ids that PoolId derives from a text or a C++ type, as pools are looked up by these
 * numbers.
 */
#include <string>

#include <gtest/gtest.h>

#include "framework/objpool/pool_id.h"

namespace {

using MirelFramework::PoolId;

TEST(PoolId, HashesTheTextsUtf16CodeUnits) {
    struct Case {
        std::string text;
        std::int32_t id;
    };
    const Case cases[] = {
        {"", 371857150},
        {"abc", 1099313834},
        {"\xC3\xA9", 372029253},          // one unit above ASCII
        {"\xF0\x9F\x98\x80", 1126268081}, // a surrogate pair
        {"Assets/Fx/Boom.prefab", 993830780},
        {std::string("ab\0cd", 5), 1093630535}, // stops at the first zero unit ("ab")
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PoolId::Hash(c.text), c.id) << c.text;
        // A plain string converts implicitly, so a path can stand where a PoolId is wanted. The
        // description keeps all five characters of the last case, though the hash stops after two.
        const PoolId id = c.text;
        EXPECT_EQ(id.id, c.id);
        EXPECT_EQ(id.desc, c.text);
    }
}

TEST(PoolId, KeepsAGivenIdAndNamesATypeByItsFullName) {
    const PoolId given(7, "seven");
    EXPECT_EQ(given.id, 7);
    EXPECT_EQ(given.desc, "seven");
    const PoolId type = PoolId(typeid(MirelFramework::PoolId));
    EXPECT_EQ(type.desc, "MirelFramework::PoolId");
    EXPECT_EQ(type.id, PoolId(typeid(MirelFramework::PoolId)).id);
}

} // namespace
