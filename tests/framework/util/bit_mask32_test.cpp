/*
 * Checks a set of 32 flags that converts to and from a signed 32-bit integer and refuses bit
 * numbers outside 0 to 31.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "framework/util/bit_mask32.h"
#include "platform/engine/errors.h"

namespace {

using MirelFramework::BitMask32;

TEST(BitMask32, BitOperationsAndTheTopBit) {
    BitMask32 mask(0);
    mask.Set(31);
    EXPECT_EQ(static_cast<std::int32_t>(mask), INT32_MIN);
    // With bit 31 already on, setting bit 0 and flipping bit 1 turns both on; clearing bit 31 then
    // leaves binary 11, which is 3.
    mask.Set(0);
    mask.Reverse(1);
    EXPECT_TRUE(mask.IsSet(1));
    mask.UnSet(31);
    EXPECT_EQ(static_cast<std::int32_t>(mask), 3);
    mask.Inverse();
    EXPECT_EQ(static_cast<std::int32_t>(mask), ~3);
    EXPECT_FALSE(mask.IsSet(0));
    // -1 has all 32 bits set, the sign bit included.
    BitMask32 fromInt = -1;
    EXPECT_TRUE(fromInt.IsSet(31));
}

TEST(BitMask32, BitsOutsideTheRangeFailWithTheirNumber) {
    BitMask32 mask;
    for (int bit : {32, -1, 1000}) {
        try {
            mask.Set(bit);
            ADD_FAILURE() << bit;
        } catch (const engine::ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), std::to_string(bit) + " is out of range[0-31]");
        }
        EXPECT_THROW(mask.UnSet(bit), engine::ArgumentError);
        EXPECT_THROW(mask.Reverse(bit), engine::ArgumentError);
        EXPECT_THROW((void)mask.IsSet(bit), engine::ArgumentError);
    }
    // None of the refused calls changed the mask.
    EXPECT_EQ(static_cast<std::int32_t>(mask), 0);
}

} // namespace
