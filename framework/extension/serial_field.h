#pragma once
// A named value with a comment, serialised by field name: the element of the named value lists of
// data holders.

#include <string>
#include <tuple>
#include <utility>

#include "platform/engine/record.h"

namespace MirelFramework {

// A named, commented value.
template <class T> struct SerialField {
    SerialField() = default;
    SerialField(std::string name, T value, std::string comment)
        : name(std::move(name)), value(std::move(value)), comment(std::move(comment)) {}

    std::string name;
    T value{};
    std::string comment;
};

// Field table of every SerialField, for the record writer and reader.
template <class T> constexpr auto NibRecordFields(const SerialField<T>*) {
    return std::tuple{engine::MakeRecordField("name", &SerialField<T>::name),
                      engine::MakeRecordField("value", &SerialField<T>::value),
                      engine::MakeRecordField("comment", &SerialField<T>::comment)};
}

} // namespace MirelFramework
