/*
 * Checks how the SDK reads loosely typed JSON into its common entity and how JsonHelper reads and
 * writes arrays.
 */
#include <gtest/gtest.h>

#include "sdk/api/records/wy_gps_info.h"
#include "sdk/api/util/json_helper.h"
#include "sdk/api/util/wy_sdk_dc_common_entity.h"

namespace {

using namespace WySdk::Api;

TEST(WySDKDcCommonEntity, ReadsPresentKeysAndNeverThrows) {
    EXPECT_FALSE(WySDKDcCommonEntity::Deserialization("").has_value());
    // Text that is not JSON, or is JSON but not an object, gives no entity instead of an
    // exception.
    EXPECT_FALSE(WySDKDcCommonEntity::Deserialization("not json").has_value());
    EXPECT_FALSE(WySDKDcCommonEntity::Deserialization("[1]").has_value());

    const auto only = WySDKDcCommonEntity::Deserialization(R"({"appid":"x"})");
    ASSERT_TRUE(only.has_value());
    EXPECT_EQ(only->appId, "x");
    EXPECT_EQ(only->dcseqId, 0);
    EXPECT_EQ(only->udid, "");

    struct Case {
        const char* text;
        std::int32_t seq;
        bool simulator;
    };
    // dcseq_id may be a number or digits in a text, and seven falls back to 0. The simulator flag
    // needs the exact text true: neither TRUE nor a JSON true turns it on.
    for (const Case& c : {Case{R"({"dcseq_id":"12","simulator":"true"})", 12, true},
                          Case{R"({"dcseq_id":7,"simulator":"TRUE"})", 7, false},
                          Case{R"({"dcseq_id":"seven","simulator":true})", 0, false}}) {
        SCOPED_TRACE(c.text);
        const auto e = WySDKDcCommonEntity::Deserialization(c.text);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->dcseqId, c.seq);
        EXPECT_EQ(e->isSimulator, c.simulator);
    }
}

TEST(JsonHelper, ReadsBareArraysAndWritesTheWrapper) {
    const auto list = JsonHelper::getJsonArray<WyGpsInfo>(R"([{"city":"a"},{"city":"b"}])");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].city, "b");
    // Writing puts the list under an array member, whereas reading above took a bare array, so the
    // two forms differ.
    EXPECT_EQ(JsonHelper::arrayToJson(std::vector<int>{1, 2}), R"({"array":[1,2]})");
}

} // namespace
