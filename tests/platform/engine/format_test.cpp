/*
 * Tests text formatting with placeholders of the form {index,alignment:format}, and the enum name
 * tables it draws on. The value tests fill a table with formatted and wanted texts, which
 * ExpectAll compares one by one. The types in fmt_test reach Format in different ways: a ToText
 * overload, a ToString member, or an enum with or without a name table. Malformed format texts
 * must end in a FormatError whose message tells the cause.
 */
#include "platform/engine/format.h"

#include "platform/engine/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace fmt_test {

// The gap between 0 and 5 lets the tests cast 2 and 3 to values that have no name.
enum class Suit { Hearts, Spades = 5 };
NIB_ENUM_NAMES(Suit, Hearts, Spades)

enum Untabled { First, Second };

struct Outer {
    enum class Mode : std::uint8_t { Idle, Busy };
};
// The table of a nested enum stands at namespace scope, outside the class, and takes the qualified
// name.
NIB_ENUM_NAMES(Outer::Mode, Idle, Busy)

struct Point {
    int x = 0;
    int y = 0;
};
// This stands in the namespace of Point so that argument-dependent lookup finds it from within
// Format.
std::string ToText(const Point& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

struct Named {
    std::string ToString() const { return "named"; }
};

} // namespace fmt_test

namespace {

using engine::Format;
using engine::FormatError;

struct Case {
    // The text is made while the table is being built, so an exception from Format ends the test
    // before any case is compared.
    std::string got;
    const char* want;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
    }
}

TEST(Format, PlaceholdersBracesAndAlignment) {
    // Doubled braces stand for one, so "{{{0}}}" is a brace, the placeholder and a brace. A
    // positive alignment pads on the left and a negative one on the right, and a width that is too
    // small cuts nothing: 12345 stays whole in a width of 2. The accented text has five bytes but
    // three code points, so a width of 4 adds one space.
    ExpectAll({
        {Format("plain text"), "plain text"},
        {Format("{0} and {1}", "a", "b"), "a and b"},
        {Format("{1}{0}{1}", 1, 2), "212"},
        {Format("{{{0}}}", 7), "{7}"},
        {Format("{{}}"), "{}"},
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-5}]", 42), "[42   ]"},
        {Format("[{0,2}]", 12345), "[12345]"},
        {Format("[{0, 6:F1}]", 2.25), "[   2.3]"},
        {Format("[{0,4}]", "\xC3\xA9t\xC3\xA9"), "[ \xC3\xA9t\xC3\xA9]"}, // pads by code points
        {Format("{0:yyyy}", "text"), "text"},                             // format strings ignore text
    });
}

TEST(Format, ScalarsAsText) {
    const std::string s = "str";
    const char* nullText = nullptr;
    // One-byte integers are written as numbers although they are character types in C++, while a
    // plain char is written as a character. A null C string gives no text instead of failing.
    ExpectAll({
        {Format("{0} {1}", true, false), "True False"},
        {Format("{0}{1}{2}", s, std::string_view("view"), nullText), "strview"},
        {Format("{0}", 'c'), "c"},
        {Format("{0} {1}", std::int8_t{-5}, std::uint8_t{200}), "-5 200"},
        {Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {Format("{0}", fmt_test::Point{1, -2}), "(1, -2)"},
        {Format("{0,7}", fmt_test::Named{}), "  named"},
        {engine::ToText(true), "True"},
        {engine::ToText(0.1), "0.1"},
        {engine::ToText(fmt_test::Suit::Spades), "Spades"},
    });
}

TEST(Format, IntegerFormatStrings) {
    // D pads the digits and puts the sign in front, so -42 becomes -00042. X writes two's
    // complement in the width of the argument's type: -1 is FFFFFFFF as an int and FF as an
    // int8_t. Without a precision, F and N use two decimals and E uses six. G2 turns 12345 into
    // 1.2E+04 because its exponent of 4 is not below the precision of 2.
    ExpectAll({
        {Format("{0:D5}", 42), "00042"},
        {Format("{0:D5}", -42), "-00042"},
        {Format("{0:D}", -42), "-42"},
        {Format("{0:X}", 255), "FF"},
        {Format("{0:x4}", 255), "00ff"},
        {Format("{0:X}", -1), "FFFFFFFF"},
        {Format("{0:X}", std::int8_t{-1}), "FF"},
        {Format("{0:X}", std::int64_t{-2}), "FFFFFFFFFFFFFFFE"},
        {Format("{0:F}", 42), "42.00"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N}", -1234), "-1,234.00"},
        {Format("{0:N1}", 999), "999.0"},
        {Format("{0:E2}", 12345), "1.23E+004"},
        {Format("{0:e}", 0), "0.000000e+000"},
        {Format("{0:G2}", 12345), "1.2E+04"},
        {Format("{0:G}", 1234567890123456789LL), "1234567890123456789"},
    });
}

TEST(Format, FloatingShortestRoundTrip) {
    // Without a precision the shortest digits that read back as the same value are written: 0.1
    // needs one, 0.1 + 0.2 needs seventeen. The exponent form begins at 1E+15 for double but at
    // 1E+07 for float, and for small values between 0.0001, still plain, and 0.00001. NaN ignores
    // the format string.
    ExpectAll({
        {Format("{0}", 0.1), "0.1"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1e20), "1E+20"},
        {Format("{0}", 123456789012345.0), "123456789012345"},
        {Format("{0}", 1e15), "1E+15"},
        {Format("{0}", 1.5e-7), "1.5E-07"},
        {Format("{0}", 0.0001), "0.0001"},
        {Format("{0}", 0.00001), "1E-05"},
        {Format("{0}", 0.1 + 0.2), "0.30000000000000004"},
        {Format("{0}", 1234567.0f), "1234567"},
        {Format("{0}", 1e7f), "1E+07"},
        {Format("{0}", std::numeric_limits<double>::max()), "1.7976931348623157E+308"},
        {Format("{0}", -0.0), "-0"},
        {Format("{0}", 2.0), "2"},
        {Format("{0:g}", 1e20), "1e+20"},
        {Format("{0:R}", 0.1), "0.1"},
        {Format("{0} {1} {2}", NAN, INFINITY, -INFINITY), "NaN Infinity -Infinity"},
        {Format("{0:F2}", std::nan("")), "NaN"},
    });
}

TEST(Format, FloatingFormatStrings) {
    // Rounding goes by the shortest decimal digits, not by the stored binary value: 1.005 is
    // stored slightly below that, yet F2 gives 1.01. A carry can lengthen the number, as from 9.96
    // to 10.0. A negative value that rounds to zero keeps its sign. G chooses its form after
    // rounding: 99.9 with two digits becomes 100, whose exponent of 2 reaches the precision, so
    // 1E+02 is written.
    ExpectAll({
        {Format("{0:F2}", 3.14159), "3.14"},
        {Format("{0:F}", 3.0), "3.00"},
        {Format("{0:F0}", 2.5), "3"},   // half away from zero
        {Format("{0:F0}", -2.5), "-3"}, // half away from zero
        {Format("{0:F2}", 2.675), "2.68"},
        {Format("{0:F2}", 1.005), "1.01"},
        {Format("{0:F1}", 9.96), "10.0"},
        {Format("{0:F3}", 0.0005), "0.001"},
        {Format("{0:F2}", -0.001), "-0.00"},
        {Format("{0:f4}", 1e-10), "0.0000"},
        {Format("{0:F2}", 1e20), "100000000000000000000.00"},
        {Format("{0:F1}", 0.1f), "0.1"},
        {Format("{0:N2}", 1234567.891), "1,234,567.89"},
        {Format("{0:N0}", 999.5), "1,000"},
        {Format("{0:E}", 1234.56), "1.234560E+003"},
        {Format("{0:e1}", -0.000123), "-1.2e-004"},
        {Format("{0:E0}", 9.5), "1E+001"},
        {Format("{0:G3}", 1234.56), "1.23E+03"},
        {Format("{0:G3}", 0.000123456), "0.000123"},
        {Format("{0:G2}", 99.9), "1E+02"},
    });
}

TEST(Format, EnumsUseTheirNameTable) {
    // A value without a name falls back to its number, whether the table lacks it, as with 3, or
    // the enum has no table, as with Second. D and X give the number even where a name exists.
    ExpectAll({
        {Format("{0}", fmt_test::Suit::Hearts), "Hearts"},
        {Format("{0:G}", fmt_test::Suit::Spades), "Spades"},
        {Format("{0:D}", fmt_test::Suit::Spades), "5"},
        {Format("{0:X2}", fmt_test::Suit::Spades), "05"},
        {Format("{0}", static_cast<fmt_test::Suit>(3)), "3"},
        {Format("{0}", fmt_test::Second), "1"},
        {Format("{0,6}", fmt_test::Outer::Mode::Busy), "  Busy"},
    });
}

TEST(EnumNames, NameAndParse) {
    EXPECT_EQ(engine::EnumName(fmt_test::Suit::Spades), "Spades");
    EXPECT_EQ(engine::EnumName(static_cast<fmt_test::Suit>(2)), "");
    EXPECT_EQ(engine::EnumName(fmt_test::First), "");
    // The compiler evaluates this, so EnumName must stay usable in constant expressions.
    static_assert(engine::EnumName(fmt_test::Outer::Mode::Idle) == "Idle");

    fmt_test::Suit suit = fmt_test::Suit::Hearts;
    EXPECT_TRUE(engine::ParseEnum("Spades", suit));
    EXPECT_EQ(suit, fmt_test::Suit::Spades);
    // Matching respects case, and a failed parse leaves the output alone, so suit is still Spades
    // after both refusals.
    EXPECT_FALSE(engine::ParseEnum("spades", suit));
    EXPECT_FALSE(engine::ParseEnum("", suit));
    EXPECT_EQ(suit, fmt_test::Suit::Spades);
}

TEST(Format, MalformedTextThrowsFormatError) {
    struct Bad {
        const char* fmt;
        const char* mentions;
    };
    const Bad cases[] = {
        {"{2}", "index 2 is out of range (2 arguments)"},
        {"{0", "unclosed"},
        {"{0:F2", "unclosed"},
        {"{0,5", "unclosed"},
        {"abc{", "unclosed"},
        {"a } b", "'}' without a matching '{'"},
        {"{}", "argument index"},
        {"{x}", "argument index"},
        {"{-1}", "argument index"},
        {"{0,x}", "alignment"},
        {"{0 x}", "malformed"},
        {"{0:F{1}}", "'{' inside"},
        {"{0:Q}", "unsupported format string \"Q\""},
        {"{0:F2x}", "unsupported format string"},
        {"{1:D}", "for a floating-point number"},
        {"{1:X}", "for a floating-point number"},
        {"{0:F1000}", "unsupported format string"},
        {"{0,1000000}", "alignment too large"},
    };
    for (const Bad& bad : cases) {
        try {
            // Each text gets the same two arguments: index 0 is an integer, index 1 a
            // floating-point number, and index 2 is the first out of range. That is why the type
            // errors use {1:...}.
            Format(bad.fmt, 1, 2.0);
            // Reached only when Format returned without throwing. The loop goes on to the next
            // text, while an exception of another type would end the whole test.
            ADD_FAILURE() << "no error for " << bad.fmt;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.mentions), std::string::npos)
                << bad.fmt << " -> " << e.what();
        }
    }
    // Without arguments even index 0 is out of range.
    EXPECT_THROW(Format("{0}"), FormatError);
}

} // namespace
