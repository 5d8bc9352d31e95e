#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/record.h"

namespace WySdk::Api {

// Lets the record serializer read and write arrays through a one-field wrapper object.
struct JsonHelper {
    // The wrapper: one field "array".
    template <class T> struct Wrapper { std::vector<T> array; };

    // Reads an array text by wrapping it as { "array": <text>}.
    template <class T> static std::vector<T> getJsonArray(std::string_view json) {
        std::string wrapped = "{ \"array\": ";
        wrapped.append(json).append("}");
        Wrapper<T> wrapper;
        engine::FromJson(wrapped, wrapper);
        return wrapper.array;
    }

    // The wrapper object's text ({"array":[...]}), not a bare array.
    template <class T> static std::string arrayToJson(const std::vector<T>& array) {
        return engine::ToJson(Wrapper<T>{array});
    }
};

template <class T> constexpr auto NibRecordFields(const JsonHelper::Wrapper<T>*) {
    return std::tuple{engine::MakeRecordField("array", &JsonHelper::Wrapper<T>::array)};
}

} // namespace WySdk::Api
