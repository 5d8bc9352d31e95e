#pragma once
// One name table per enum: NIB_ENUM_NAMES lists an enum's members once, and EnumName / ParseEnum
// (and the formatter) read that table.
//
// Place the macro right after the enum, in the enum's own namespace (for an enum nested in a class,
// after the class, naming it Outer::Kind). It defines a constexpr function NibEnumNameTable(E) there,
// which the engine finds by argument-dependent lookup, so enums of any namespace work alike:
//
//     namespace game {
//     enum class Suit { Hearts, Spades };
//     NIB_ENUM_NAMES(Suit, Hearts, Spades)
//     }

#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

// Preprocessor helpers, shared with record.h.
// NIB_PP_FOR_EACH(m, data, a, b, c) expands to m(data, a) m(data, b) m(data, c) (up to 340 items).
#define NIB_PP_PARENS ()
#define NIB_PP_EXPAND(...) NIB_PP_EXPAND4(NIB_PP_EXPAND4(NIB_PP_EXPAND4(NIB_PP_EXPAND4(__VA_ARGS__))))
#define NIB_PP_EXPAND4(...) NIB_PP_EXPAND3(NIB_PP_EXPAND3(NIB_PP_EXPAND3(NIB_PP_EXPAND3(__VA_ARGS__))))
#define NIB_PP_EXPAND3(...) NIB_PP_EXPAND2(NIB_PP_EXPAND2(NIB_PP_EXPAND2(NIB_PP_EXPAND2(__VA_ARGS__))))
#define NIB_PP_EXPAND2(...) NIB_PP_EXPAND1(NIB_PP_EXPAND1(NIB_PP_EXPAND1(NIB_PP_EXPAND1(__VA_ARGS__))))
#define NIB_PP_EXPAND1(...) __VA_ARGS__
#define NIB_PP_FOR_EACH(m, data, ...) __VA_OPT__(NIB_PP_EXPAND(NIB_PP_FOR_EACH_STEP(m, data, __VA_ARGS__)))
#define NIB_PP_FOR_EACH_STEP(m, data, first, ...)                                                            \
    m(data, first) __VA_OPT__(NIB_PP_FOR_EACH_AGAIN NIB_PP_PARENS(m, data, __VA_ARGS__))
#define NIB_PP_FOR_EACH_AGAIN() NIB_PP_FOR_EACH_STEP

// Declares the name table of enum E: NIB_ENUM_NAMES(E, Member1, Member2, ...). Names are the
// members' spellings.
#define NIB_ENUM_NAMES(E, ...)                                                                               \
    constexpr auto NibEnumNameTable(E) {                                                                     \
        return std::array{NIB_PP_FOR_EACH(NIB_ENUM_NAMES_ENTRY_, E, __VA_ARGS__)};                           \
    }
#define NIB_ENUM_NAMES_ENTRY_(E, member) std::pair<E, std::string_view>{E::member, #member},

namespace engine {

namespace enum_detail {
template <class E>
concept HasTable = std::is_enum_v<E> && requires {
    NibEnumNameTable(E{});
};

template <class E> inline constexpr auto kTable = NibEnumNameTable(E{});
} // namespace enum_detail

// An enum that has a name table.
template <class E>
concept NamedEnum = enum_detail::HasTable<E>;

// The name of value in its enum's table; empty when the enum has no table or the value is not in it
// (the formatter then prints the number).
template <class E>
requires std::is_enum_v<E>
constexpr std::string_view EnumName(E value) {
    if constexpr (NamedEnum<E>) {
        for (const auto& [member, name] : enum_detail::kTable<E>) {
            if (member == value) {
                return name;
            }
        }
    }
    return {};
}

// Sets out to the member named text (exact, case-sensitive match) and returns true; false and out
// unchanged when no member has that name.
template <NamedEnum E> constexpr bool ParseEnum(std::string_view text, E& out) {
    for (const auto& [member, name] : enum_detail::kTable<E>) {
        if (name == text) {
            out = member;
            return true;
        }
    }
    return false;
}

} // namespace engine
