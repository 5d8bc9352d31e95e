/*
 * Checks that a serial field turns into JSON as name, value and comment in that order, and that
 * reading takes the keys in another order and leaves an absent comment empty.
 */
#include <gtest/gtest.h>

#include "framework/extension/serial_field.h"
#include "platform/engine/color.h"
#include "platform/engine/record.h"

namespace {

using MirelFramework::SerialField;

TEST(SerialField, WritesAndReadsByFieldName) {
    const SerialField<engine::Color> tint("tint", {1, 0.5f, 0, 1}, "button tint");
    EXPECT_EQ(engine::ToJson(tint),
              R"({"name":"tint","value":{"r":1.0,"g":0.5,"b":0.0,"a":1.0},"comment":"button tint"})");

    SerialField<int> read;
    ASSERT_TRUE(engine::FromJson(R"({"value":7,"name":"count"})", read));
    EXPECT_EQ(read.name, "count");
    EXPECT_EQ(read.value, 7);
    EXPECT_EQ(read.comment, "");
}

} // namespace
