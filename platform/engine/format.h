#pragma once
// The composite formatter: Format("{0} has {1,6:F2} points", name, score) with .NET-style format items
// in the invariant culture, and ToText, the plain text form of one value.
//
// Format items are {index[,alignment][:formatString]}; "{{" and "}}" are literal braces. Arguments:
// integers, float, double, bool ("True"/"False"), char, strings, enums (by their NIB_ENUM_NAMES table,
// else their number) and any type with a free ToText(const T&) found by argument-dependent lookup or
// a ToString() member (format strings are ignored for text, bool and such types).
//
// Number format strings (letter case picks the case of 'E' and hex digits):
//   (none), G, R  shortest round-trip text; doubles switch to "1E+15" form when the decimal exponent
//                 is >= 15 or <= -5 (floats: >= 7), integers never do
//   Gn            n significant digits, exponent form when the exponent is >= n or <= -5
//   Fn, Nn        n decimals (default 2); N adds "," thousands groups
//   En            one digit, n decimals (default 6), exponent of sign and 3 digits: "1.234560E+003"
//   Dn, Xn        integers only: at least n decimal / hex digits; X of a negative value is its
//                 two's complement in the argument's width
// NaN, infinities and negative zero print "NaN", "Infinity", "-Infinity", "-0".
// Rounding (F, N, E, Gn) starts from the shortest round-trip digits of the value (what std::to_chars
// prints) and rounds half away from zero on those decimal digits, so 2.675 with F2 is "2.68". A
// negative value that rounds to zero keeps its sign ("-0.00").
// Alignment pads with spaces to that many code points: positive right-aligns, negative left-aligns.
//
// Types in namespace engine cannot declare a free ToText (engine::ToText is an object); they give a
// ToString() member instead.

#include "platform/engine/enum_names.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of a composite format: a view of the value, valid for the duration of the call.
struct FormatArg {
    enum class Kind : std::uint8_t { Signed, Unsigned, Float, Double, Bool, Text, Custom };
    // Appends the text of a Custom argument's object.
    using AppendFn = void (*)(const void* object, std::string& out);

    Kind kind = Kind::Text;
    // Width in bits of an integer or enum, for hex of negative values.
    std::uint8_t bits = 64;
    union {
        std::int64_t i;
        std::uint64_t u;
        float f;
        double d;
        bool b;
    } value{};
    // Text: the text. Signed/Unsigned: the enum member's name, empty for plain numbers.
    std::string_view text;
    const void* object = nullptr;
    AppendFn append = nullptr;
};

// Formats fmt with the packed arguments. Throws FormatError on a malformed format text, an index past
// the arguments or a format string the argument does not support.
std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args);

// The text of one argument as "{0}" prints it.
std::string ArgText(const FormatArg& arg);

namespace format_detail {
// Hides engine::ToText from the lookups below, so only a type's own ToText is found (by ADL).
void ToText() = delete;

template <class T>
concept HasFreeToText = requires(const T& v) {
    { ToText(v) } -> std::convertible_to<std::string_view>;
};
template <class T>
concept HasToStringMember = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string_view>;
};

template <class T> void AppendFreeToText(const void* object, std::string& out) {
    out += ToText(*static_cast<const T*>(object));
}
template <class T> void AppendToStringMember(const void* object, std::string& out) {
    out += static_cast<const T*>(object)->ToString();
}

template <class T> inline constexpr bool kUnsupported = false;

template <class T> FormatArg MakeInteger(T v) {
    FormatArg arg;
    arg.bits = static_cast<std::uint8_t>(sizeof(T) * 8);
    if constexpr (std::is_signed_v<T>) {
        arg.kind = FormatArg::Kind::Signed;
        arg.value.i = v;
    } else {
        arg.kind = FormatArg::Kind::Unsigned;
        arg.value.u = v;
    }
    return arg;
}
} // namespace format_detail

// Packs one value for FormatArgs; the value must outlive the call.
template <class T> FormatArg MakeFormatArg(const T& v) {
    using U = std::remove_cv_t<T>;
    FormatArg arg;
    if constexpr (std::is_same_v<U, bool>) {
        arg.kind = FormatArg::Kind::Bool;
        arg.value.b = v;
    } else if constexpr (std::is_same_v<U, char>) {
        arg.text = std::string_view(&v, 1);
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        arg.text = v != nullptr ? std::string_view(v) : std::string_view();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        arg.text = std::string_view(v);
    } else if constexpr (std::is_same_v<U, wchar_t> || std::is_same_v<U, char8_t> ||
                         std::is_same_v<U, char16_t> || std::is_same_v<U, char32_t>) {
        static_assert(format_detail::kUnsupported<T>, "Format takes UTF-8 text only");
    } else if constexpr (std::is_integral_v<U>) {
        arg = format_detail::MakeInteger(v);
    } else if constexpr (std::is_same_v<U, float>) {
        arg.kind = FormatArg::Kind::Float;
        arg.value.f = v;
    } else if constexpr (std::is_floating_point_v<U>) {
        arg.kind = FormatArg::Kind::Double;
        arg.value.d = static_cast<double>(v);
    } else if constexpr (format_detail::HasFreeToText<U>) {
        arg.kind = FormatArg::Kind::Custom;
        arg.object = &v;
        arg.append = &format_detail::AppendFreeToText<U>;
    } else if constexpr (format_detail::HasToStringMember<U>) {
        arg.kind = FormatArg::Kind::Custom;
        arg.object = &v;
        arg.append = &format_detail::AppendToStringMember<U>;
    } else if constexpr (std::is_enum_v<U>) {
        arg = format_detail::MakeInteger(static_cast<std::underlying_type_t<U>>(v));
        arg.text = EnumName(v);
    } else {
        static_assert(format_detail::kUnsupported<T>,
                      "no text form: give the type a free ToText(const T&) or a ToString() member");
    }
    return arg;
}

// Formats fmt with args; see the top of this header. Throws FormatError.
template <class... Args> std::string Format(std::string_view fmt, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(fmt, {});
    } else {
        const FormatArg packed[] = {MakeFormatArg(args)...};
        return FormatArgs(fmt, packed);
    }
}

namespace format_detail {
struct ToTextFn {
    template <class T> std::string operator()(const T& v) const { return ArgText(MakeFormatArg(v)); }
};
} // namespace format_detail

// The plain text of a value, as "{0}" formats it: ToText(true) is "True", ToText(0.1) is "0.1".
inline constexpr format_detail::ToTextFn ToText{};

} // namespace engine
