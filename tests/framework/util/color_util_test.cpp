/*
 * Checks conversions between colours with float channels and hex text or numbers. Input is read
 * red first and alpha last, while output is written alpha first, so a value doesn't round trip:
 * opaque red is written as FFFF0000, which reads back as full red and green with alpha 0.
 */
#include <gtest/gtest.h>

#include "framework/util/color_util.h"
#include "platform/engine/errors.h"

namespace {

using engine::Color;
using MirelFramework::ColorUtil;

void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

TEST(ColorUtil, TextToColourTable) {
    struct Case {
        std::string text;
        Color expected;
    };
    const float half = 128.0f / 255.0f;
    // Digits are aligned to the right, where alpha sits: "80" gives alpha 128/255 and black.
    // Surrounding spaces are ignored, and twelve digits pass because the extra ones in front are
    // zeros.
    const Case hex[] = {
        {"", {1, 1, 1, 1}},      {"FFFF0000", {1, 1, 0, 0}},     {" ff000080 ", {1, 0, 0, half}},
        {"80", {0, 0, 0, half}}, {"0000000000FF", {0, 0, 0, 1}},
    };
    for (const Case& c : hex) {
        ExpectColor(ColorUtil::HexToColor(c.text), c.expected, "hex " + c.text);
    }
    // Six digits gain full alpha, so #FF0000 is red with alpha 1. The # may be missing or doubled,
    // and alone it gives white.
    const Case html[] = {
        {"#FF000080", {1, 0, 0, half}}, {"#FF0000", {1, 0, 0, 1}},
        {"##00FF00", {0, 1, 0, 1}},     {"#", {1, 1, 1, 1}},
        {"0000FF", {0, 0, 1, 1}},
    };
    for (const Case& c : html) {
        ExpectColor(ColorUtil::HTMLColorToColor(c.text), c.expected, "html " + c.text);
    }
    ExpectColor(ColorUtil::HexToColor(0xFFFF0000u), {1, 1, 0, 0}, "number");
}

TEST(ColorUtil, BadTextFails) {
    EXPECT_THROW(ColorUtil::HexToColor("0x12"), engine::FormatError);
    EXPECT_THROW(ColorUtil::HexToColor("   "), engine::FormatError);
    // Nine valid digits parse, but the value needs more than 32 bits, hence a different error from
    // malformed text.
    EXPECT_THROW(ColorUtil::HexToColor("1FFFFFFFF"), engine::ArgumentError);
    EXPECT_THROW(ColorUtil::HTMLColorToColor("#GG0000"), engine::FormatError);
}

TEST(ColorUtil, ColourToHexPacksClampedChannelsAsAARRGGBB) {
    struct Case {
        Color color;
        std::string expected;
    };
    // 0.5 * 255 is 127.5 and comes out as 7F, not 80.
    const Case cases[] = {
        {{1, 0, 0, 1}, "FFFF0000"},
        {{0, 0.5f, 1, 0}, "00007FFF"},
        {{2, -1, 1.5f, 3}, "FFFF00FF"}, // out of range channels stay in their own byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorUtil::ColorToHexString(c.color), c.expected);
    }
    EXPECT_EQ(ColorUtil::ColorToHex({1, 0, 0, 1}), 0xFFFF0000u);
}

} // namespace
