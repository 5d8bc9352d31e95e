/*
 * Checks the parsing of HTML colour texts: a '#' followed by three, four, six or eight hexadecimal
 * digits gives a colour, and the other texts listed are refused.
 */
#include <gtest/gtest.h>

#include "platform/engine/color_utility.h"

namespace {

using engine::Color;
using engine::ColorUtility::TryParseHtmlString;

TEST(ColorUtilityTest, ReadsTheFourHexadecimalForms) {
    // In the short forms each digit is doubled, so '8' reads as 0x88 and gives 0x88 / 255. Forms
    // without alpha digits give an alpha of 1.
    const struct {
        const char* text;
        Color want;
    } cases[] = {
        {"#f80", {1.0f, 0x88 / 255.0f, 0.0f, 1.0f}},
        {"#F808", {1.0f, 0x88 / 255.0f, 0.0f, 0x88 / 255.0f}},
        {"#12aB3c", {0x12 / 255.0f, 0xab / 255.0f, 0x3c / 255.0f, 1.0f}},
        {"#12ab3c80", {0x12 / 255.0f, 0xab / 255.0f, 0x3c / 255.0f, 0x80 / 255.0f}},
        {"#00000000", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Color got;
        EXPECT_TRUE(TryParseHtmlString(c.text, got)) << c.text;
        EXPECT_EQ(got, c.want) << c.text;
    }
}

TEST(ColorUtilityTest, RefusesOtherTextsAndLeavesTheColour) {
    const char* cases[] = {"",           "#",       "f80",     "#f8",     "#f8000",
                           "#f80000000", "#f8g",    "#12ab3z", " #f80",   "#f80 ",
                           "##f80",      "#-1ab3c", "red",     "#0x12ab", "#12ab3c80ff"};
    for (const char* text : cases) {
        // The starting values differ from one another and from zero, so a partial write before the
        // refusal would show. "#12ab3z", for example, has two good pairs before its bad digit.
        Color color{0.1f, 0.2f, 0.3f, 0.4f};
        EXPECT_FALSE(TryParseHtmlString(text, color)) << '"' << text << '"';
        EXPECT_EQ(color, (Color{0.1f, 0.2f, 0.3f, 0.4f})) << '"' << text << '"';
    }
}

} // namespace
