/*
 * Turns a composite format text and its packed arguments into one string. FormatArgs copies
 * literal text, parses each item and hands its argument to AppendValue, which picks the output
 * form by the argument's kind. Except for plain and hex integers, numbers first become a Decimal,
 * a short run of decimal digits with an exponent, so that rounding and layout work on digits and
 * not on binary values. Everything is appended to the same output string, and alignment is applied
 * afterwards to the part just added. Errors leave through Fail as FormatError, so no partial
 * result reaches the caller.
 */
#include "platform/engine/format.h"

#include "platform/engine/errors.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// The index and width limits are tested after each digit, so the int accumulators stay far below
// overflow however long the digit run is.
constexpr int kMaxIndex = 1'000'000;
constexpr int kMaxWidth = 100'000;
constexpr int kMaxPrecision = 999;

// Where a format item starts, for error messages.
struct ItemContext {
    std::string_view fmt;
    std::size_t offset;
};

// Quotes at most the first 200 bytes of the format text, to keep messages short for long texts.
[[noreturn]] void Fail(const ItemContext& at, std::string_view what) {
    constexpr std::size_t kShown = 200;
    std::string message = "Format: ";
    message += what;
    message += " at offset ";
    message += std::to_string(at.offset);
    message += " of \"";
    message += at.fmt.substr(0, kShown);
    message += at.fmt.size() > kShown ? "...\"" : "\"";
    throw FormatError(message);
}

// A parsed format string: a letter and an optional precision.
struct Pattern {
    char letter = 0; // 0: no format string
    // -1 means no precision was given, which keeps "F" (default decimals) apart from "F0" (none).
    int precision = -1;
    std::string_view text;
};

// Checks only the shape, one ASCII letter and up to three digits. Whether the letter suits the
// argument is decided by the functions that use the pattern.
Pattern ParsePattern(std::string_view text, const ItemContext& at) {
    Pattern pattern;
    pattern.text = text;
    if (text.empty()) {
        return pattern;
    }
    const char c = text[0];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    int precision = 0;
    // The length limit also bounds the sum below: "F999" passes, "F1000" is refused before any
    // digit is read.
    bool digitsOk = text.size() <= 4;
    for (std::size_t k = 1; k < text.size() && digitsOk; ++k) {
        digitsOk = text[k] >= '0' && text[k] <= '9';
        precision = precision * 10 + (text[k] - '0');
    }
    if (!letter || !digitsOk || precision > kMaxPrecision) {
        Fail(at, "unsupported format string \"" + std::string(text) + "\"");
    }
    pattern.letter = c;
    pattern.precision = text.size() > 1 ? precision : -1;
    return pattern;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A decimal value as significant digits: d0.d1d2... * 10^exponent. No leading or trailing zeros;
// count == 0 is zero.
struct Decimal {
    // Not NUL-terminated; only the first count characters mean anything. The longest inputs fit:
    // 20 digits for a 64-bit integer, 17 for a shortest double. For example 1234.5 is "12345" with
    // exponent 3, and 0.05 is "5" with exponent -2.
    char digits[32];
    int count = 0;
    int exponent = 0;
    bool negative = false;

    // Positions outside the stored digits read as '0', which lets the layout code run past either
    // end to get leading and trailing zeros.
    char At(int k) const { return k >= 0 && k < count ? digits[k] : '0'; }
};

void StripTrailingZeros(Decimal& d) {
    while (d.count > 0 && d.digits[d.count - 1] == '0') {
        --d.count;
    }
}

Decimal FromInteger(bool negative, std::uint64_t magnitude) {
    Decimal d;
    d.negative = negative;
    if (magnitude == 0) {
        return d;
    }
    const auto result = std::to_chars(d.digits, d.digits + sizeof d.digits, magnitude);
    d.count = static_cast<int>(result.ptr - d.digits);
    // Must be set before the zeros are stripped: 1200 has four digits, so exponent 3, and then
    // shrinks to "12" with the exponent unchanged.
    d.exponent = d.count - 1;
    StripTrailingZeros(d);
    return d;
}

// The shortest round-trip digits of a finite value (of a float when isFloat).
Decimal FromFloating(double value, bool isFloat) {
    Decimal d;
    // signbit also sees the sign of negative zero, which value < 0 would miss.
    d.negative = std::signbit(value);
    if (value == 0) {
        return d;
    }
    char text[64];
    const double magnitude = std::fabs(value);
    // A float must be converted as a float: 0.1f gives "1e-01", while its double value would give
    // 1.0000000149011612e-01.
    const auto result =
        isFloat ? std::to_chars(text, text + sizeof text, static_cast<float>(magnitude),
                                std::chars_format::scientific)
                : std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    // "d.ddde+XX" or "de+XX"
    const char* p = text;
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p != '.') {
            d.digits[d.count++] = *p;
        }
    }
    int exponent = 0;
    if (p != result.ptr) {
        ++p;
        // from_chars accepts a leading '-' but not '+', so the plus sign is skipped by hand.
        if (*p == '+') {
            ++p;
        }
        std::from_chars(p, result.ptr, exponent);
    }
    d.exponent = exponent;
    StripTrailingZeros(d);
    return d;
}

// Keeps the first keep significant digits, rounding half away from zero.
void Round(Decimal& d, int keep) {
    if (keep >= d.count) {
        return;
    }
    if (keep < 0) {
        d.count = 0;
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        // The carry passes over nines, which turn into zeros and are dropped by shortening count.
        // 1.296 kept to three digits goes from "1296" to "13", read as 1.30.
        int k = keep - 1;
        while (k >= 0 && d.digits[k] == '9') {
            --k;
        }
        // All kept digits were nines, or none were kept: the result is a single 1, one decimal
        // place higher, as when 9.996 becomes 10.00.
        if (k < 0) {
            d.digits[0] = '1';
            d.count = 1;
            ++d.exponent;
        } else {
            ++d.digits[k];
            d.count = k + 1;
        }
    }
    StripTrailingZeros(d);
    if (d.count == 0) {
        d.exponent = 0;
    }
}

// to_chars writes hex digits in lower case, hence the upper flag. A minDigits of -1, the mark for
// a missing precision, adds no padding.
void AppendUnsigned(std::string& out, std::uint64_t v, int base = 10, bool upper = false, int minDigits = 0) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, v, base);
    const int len = static_cast<int>(result.ptr - text);
    if (minDigits > len) {
        out.append(static_cast<std::size_t>(minDigits - len), '0');
    }
    for (const char* p = text; p != result.ptr; ++p) {
        out += upper ? Upper(*p) : *p;
    }
}

void AppendFixed(std::string& out, Decimal d, int decimals, bool grouped) {
    // The digits before the point number exponent + 1, so this keeps exactly the wanted decimals.
    // d is a copy, so the caller's value stays unrounded.
    Round(d, d.exponent + 1 + decimals);
    if (d.negative) {
        out += '-';
    }
    if (d.count == 0 || d.exponent < 0) {
        out += '0';
    } else {
        for (int k = 0; k <= d.exponent; ++k) {
            // A comma goes where the number of integer digits still to come is a multiple of
            // three: for 1234567, before k = 1 and k = 4.
            if (grouped && k > 0 && (d.exponent + 1 - k) % 3 == 0) {
                out += ',';
            }
            out += d.At(k);
        }
    }
    if (decimals > 0) {
        out += '.';
        for (int k = 1; k <= decimals; ++k) {
            // With a negative exponent the index starts below zero and yields the zeros after the
            // point: 0.05 has exponent -2, so k = 1 reads '0' and k = 2 reads '5'. Zero is tested
            // apart because its exponent may be left over from before rounding.
            out += d.count == 0 ? '0' : d.At(d.exponent + k);
        }
    }
}

// Mantissa and exponent: "d.ddd" + e + sign + at least minExponentDigits digits. With pad, the
// mantissa has exactly decimals digits after the point; otherwise its digits as they are.
void AppendExponent(std::string& out, const Decimal& d, int decimals, bool pad, char e,
                    int minExponentDigits) {
    if (d.negative) {
        out += '-';
    }
    out += d.At(0);
    // Without padding, the digits after the first are all shown; a single digit gets no point.
    const int shown = pad ? decimals : d.count - 1;
    if (shown > 0) {
        out += '.';
        for (int k = 1; k <= shown; ++k) {
            out += d.At(k);
        }
    }
    out += e;
    const int exponent = d.count == 0 ? 0 : d.exponent;
    out += exponent < 0 ? '-' : '+';
    AppendUnsigned(out, static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), 10, false,
                   minExponentDigits);
}

// The G form: fixed notation unless the exponent is >= threshold or <= -5.
void AppendGeneral(std::string& out, const Decimal& d, int threshold, char e) {
    if (d.count > 0 && (d.exponent >= threshold || d.exponent < -4)) {
        AppendExponent(out, d, 0, false, e, 2);
        return;
    }
    // Just enough decimals to show each stored digit, so AppendFixed rounds nothing away. 0.00012
    // is "12" with exponent -4 and needs 5; 1200 is "12" with exponent 3, where the negative
    // result is raised to 0.
    AppendFixed(out, d, d.count == 0 ? 0 : std::max(0, d.count - 1 - d.exponent), false);
}

// F, N, E and G on a decimal value; returns false for other letters.
bool AppendDecimalForm(std::string& out, Decimal d, const Pattern& pattern, int shortestThreshold) {
    // With no format string the letter is 0, which selects the capital 'E'.
    const char e = pattern.letter >= 'a' ? 'e' : 'E';
    switch (Upper(pattern.letter)) {
    case 'F':
        AppendFixed(out, d, pattern.precision < 0 ? 2 : pattern.precision, false);
        return true;
    case 'N':
        AppendFixed(out, d, pattern.precision < 0 ? 2 : pattern.precision, true);
        return true;
    case 'E': {
        const int decimals = pattern.precision < 0 ? 6 : pattern.precision;
        // One digit before the point plus the decimals. A carry moves the exponent too: 9.999 with
        // E2 becomes "1.00E+001".
        Round(d, decimals + 1);
        AppendExponent(out, d, decimals, true, e, 3);
        return true;
    }
    case 0:
    case 'G':
    case 'R':
        if (Upper(pattern.letter) == 'G' && pattern.precision > 0) {
            // Rounding comes before the choice of notation because it can raise the exponent:
            // 999.9 with G3 becomes 1 with exponent 3, reaches the threshold and prints "1E+03".
            // G0 does not come here and uses the shortest form.
            Round(d, pattern.precision);
            AppendGeneral(out, d, pattern.precision, e);
        } else {
            AppendGeneral(out, d, shortestThreshold, e);
        }
        return true;
    default:
        return false;
    }
}

void AppendInteger(std::string& out, const FormatArg& arg, const Pattern& pattern, const ItemContext& at) {
    const bool negative = arg.kind == FormatArg::Kind::Signed && arg.value.i < 0;
    // The negation is done in unsigned arithmetic, since the lowest int64 value has no positive
    // counterpart and negating it as signed would overflow.
    const std::uint64_t magnitude = arg.kind == FormatArg::Kind::Unsigned ? arg.value.u
                                    : negative ? 0 - static_cast<std::uint64_t>(arg.value.i)
                                               : static_cast<std::uint64_t>(arg.value.i);
    const char letter = Upper(pattern.letter);
    if (letter == 0 || letter == 'R' || (letter == 'G' && pattern.precision <= 0) || letter == 'D') {
        if (negative) {
            out += '-';
        }
        AppendUnsigned(out, magnitude, 10, false, letter == 'D' ? pattern.precision : 0);
        return;
    }
    if (letter == 'X') {
        std::uint64_t bits =
            arg.kind == FormatArg::Kind::Unsigned ? arg.value.u : static_cast<std::uint64_t>(arg.value.i);
        // The value was sign-extended to 64 bits, so the extra high bits are cut off: an 8-bit -1
        // prints "FF", not sixteen F digits. The 64-bit case is left out because shifting by 64 is
        // undefined.
        if (arg.bits < 64) {
            bits &= (std::uint64_t{1} << arg.bits) - 1;
        }
        AppendUnsigned(out, bits, 16, pattern.letter == 'X', pattern.precision);
        return;
    }
    // F, N, E and Gn with n above 0 are handled here, with the same digit rounding as
    // floating-point values; 12345 with G3 gives "1.23E+04".
    if (!AppendDecimalForm(out, FromInteger(negative, magnitude), pattern, 1 << 30)) {
        Fail(at, "unsupported format string \"" + std::string(pattern.text) + "\" for an integer");
    }
}

void AppendFloating(std::string& out, double value, bool isFloat, const Pattern& pattern,
                    const ItemContext& at) {
    const char letter = Upper(pattern.letter);
    // Tested before NaN and infinity, so that a wrong letter fails for every value and not just
    // for finite ones.
    if (letter != 0 && letter != 'F' && letter != 'N' && letter != 'E' && letter != 'G' && letter != 'R') {
        Fail(at,
             "unsupported format string \"" + std::string(pattern.text) + "\" for a floating-point number");
    }
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    AppendDecimalForm(out, FromFloating(value, isFloat), pattern, isFloat ? 7 : 15);
}

// Appends arg; format strings are read for numbers only.
void AppendValue(std::string& out, const FormatArg& arg, std::string_view patternText,
                 const ItemContext& at) {
    switch (arg.kind) {
    case FormatArg::Kind::Bool:
        out += arg.value.b ? "True" : "False";
        return;
    case FormatArg::Kind::Text:
        out += arg.text;
        return;
    case FormatArg::Kind::Custom:
        // The callback appends straight to the output; the item's format string is not looked at.
        arg.append(arg.object, out);
        return;
    case FormatArg::Kind::Float:
        AppendFloating(out, arg.value.f, true, ParsePattern(patternText, at), at);
        return;
    case FormatArg::Kind::Double:
        AppendFloating(out, arg.value.d, false, ParsePattern(patternText, at), at);
        return;
    case FormatArg::Kind::Signed:
    case FormatArg::Kind::Unsigned: {
        const Pattern pattern = ParsePattern(patternText, at);
        // An enum value with a known name prints it for no format string or a bare "G". Other
        // formats, such as "D", "X" or "G0", print the number.
        if (!arg.text.empty() &&
            (pattern.letter == 0 || (Upper(pattern.letter) == 'G' && pattern.precision < 0))) {
            out += arg.text;
            return;
        }
        AppendInteger(out, arg, pattern, at);
        return;
    }
    }
}

std::size_t CodePoints(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) {
        // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter
        // counts once.
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string ArgText(const FormatArg& arg) {
    std::string out;
    // An empty pattern selects the default form; the context serves only for error messages.
    AppendValue(out, arg, {}, ItemContext{"{0}", 0});
    return out;
}

std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(fmt.size() + args.size() * 8);
    const std::size_t n = fmt.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t brace = fmt.find_first_of("{}", i);
        if (brace == std::string_view::npos) {
            out += fmt.substr(i);
            break;
        }
        out += fmt.substr(i, brace - i);
        const ItemContext at{fmt, brace};
        // Pairs are taken from the left. In "{{{0}}}" the first two braces give "{", then "{0}" is
        // an item and the last two give "}", so the argument 5 prints as "{5}".
        const bool doubled = brace + 1 < n && fmt[brace + 1] == fmt[brace];
        if (doubled) {
            out += fmt[brace];
            i = brace + 2;
            continue;
        }
        if (fmt[brace] == '}') {
            Fail(at, "'}' without a matching '{' (write \"}}\" for a literal brace)");
        }

        std::size_t p = brace + 1;
        auto skipSpaces = [&] {
            while (p < n && fmt[p] == ' ') {
                ++p;
            }
        };
        if (p >= n) {
            Fail(at, "unclosed format item (write \"{{\" for a literal brace)");
        }
        if (!IsDigit(fmt[p])) {
            Fail(at, "a format item must start with an argument index");
        }
        int index = 0;
        while (p < n && IsDigit(fmt[p])) {
            index = index * 10 + (fmt[p++] - '0');
            if (index >= kMaxIndex) {
                Fail(at, "argument index too large");
            }
        }
        skipSpaces();

        int width = 0;
        if (p < n && fmt[p] == ',') {
            ++p;
            skipSpaces();
            // Spaces may stand before the minus sign but not between it and the digits.
            const bool left = p < n && fmt[p] == '-';
            if (left) {
                ++p;
            }
            if (p >= n || !IsDigit(fmt[p])) {
                Fail(at, p >= n ? "unclosed format item" : "an alignment must be a number");
            }
            while (p < n && IsDigit(fmt[p])) {
                width = width * 10 + (fmt[p++] - '0');
                if (width > kMaxWidth) {
                    Fail(at, "alignment too large");
                }
            }
            width = left ? -width : width;
            skipSpaces();
        }

        std::string_view patternText;
        if (p < n && fmt[p] == ':') {
            const std::size_t start = ++p;
            // The format string ends at the first '}', so a brace cannot be escaped inside it.
            // Spaces in it are kept, and a number format with spaces is then refused.
            while (p < n && fmt[p] != '}') {
                if (fmt[p] == '{') {
                    Fail(at, "'{' inside a format string");
                }
                ++p;
            }
            patternText = fmt.substr(start, p - start);
        }
        if (p >= n) {
            Fail(at, "unclosed format item");
        }
        if (fmt[p] != '}') {
            Fail(at, "malformed format item");
        }
        // Checked once the item is complete, so a syntax error in the item is reported before a
        // bad index.
        if (static_cast<std::size_t>(index) >= args.size()) {
            Fail(at, "argument index " + std::to_string(index) + " is out of range (" +
                         std::to_string(args.size()) + " argument" + (args.size() == 1 ? "" : "s") + ")");
        }
        i = p + 1;

        // The value is written first and measured afterwards, which works for custom arguments
        // whose length is not known ahead. For "{0,6:F2}" and 3.5 the text is "3.50", so two
        // spaces are inserted at start. A value longer than the width is never cut.
        const std::size_t start = out.size();
        AppendValue(out, args[static_cast<std::size_t>(index)], patternText, at);
        const std::size_t wanted = static_cast<std::size_t>(width < 0 ? -width : width);
        const std::size_t length = CodePoints(std::string_view(out).substr(start));
        if (length < wanted) {
            if (width > 0) {
                out.insert(start, wanted - length, ' ');
            } else {
                out.append(wanted - length, ' ');
            }
        }
    }
    return out;
}

} // namespace engine
