#pragma once
// Records "by field name": NIB_RECORD lists a struct's members once, and that field table drives a
// compact JSON writer and a lenient reader over nlohmann::ordered_json.
//
// Place the macro after the struct, in the struct's namespace, naming the members in declaration
// order (the order they are written in):
//
//     namespace game {
//     struct Score { std::string player; int points = 0; std::vector<int> rounds; };
//     NIB_RECORD(Score, player, points, rounds)
//     }
//
// Field types: bool, integers, float, double, std::string, enums (written as their number), other
// records, and std::vector, std::optional (nullopt is null) and std::map<std::string, T> of those.
// Reading never throws: unknown keys are ignored, missing keys and values of the wrong type (or out of
// the field's range) keep the field's current value; a wrong element of a list or map is read as a
// default-constructed element. The readers can also list the values they could not read, so a caller
// can say which settings fell back to their defaults.

#include "platform/engine/enum_names.h"
#include "platform/engine/json_reader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Declares the field table of a record type: NIB_RECORD(Type, field1, field2, ...).
#define NIB_RECORD(Type, ...)                                                                                \
    constexpr auto NibRecordFields(const Type*) {                                                            \
        return std::tuple{NIB_PP_FOR_EACH(NIB_RECORD_FIELD_, Type, __VA_ARGS__)};                            \
    }
#define NIB_RECORD_FIELD_(Type, field) ::engine::MakeRecordField(#field, &Type::field),

namespace engine {

// One entry of a record's field table: the JSON key and the member.
template <class C, class M> struct RecordField {
    std::string_view name;
    M C::*member;
};

template <class C, class M> constexpr RecordField<C, M> MakeRecordField(std::string_view name, M C::*member) {
    return {name, member};
}

namespace record_detail {
template <class T>
concept Record = std::is_class_v<T> && requires(const T* p) {
    NibRecordFields(p);
};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T> inline constexpr bool kUnsupported = false;

// The double whose shortest text is the float's shortest text, so 0.1f is written as 0.1.
double FloatAsDouble(float value);

template <class T, class V> bool InRange(V v) {
    return std::cmp_greater_equal(v, static_cast<std::int64_t>(std::numeric_limits<T>::min())) &&
           std::cmp_less_equal(v, static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
}

template <class T> bool ReadInteger(const nlohmann::ordered_json& json, T& out) {
    if (json.is_number_unsigned()) {
        const auto v = json.get<std::uint64_t>();
        if (!InRange<T>(v)) {
            return false;
        }
        out = static_cast<T>(v);
        return true;
    }
    if (json.is_number_integer()) {
        const auto v = json.get<std::int64_t>();
        if (!InRange<T>(v)) {
            return false;
        }
        out = static_cast<T>(v);
        return true;
    }
    if (json.is_number_float()) {
        // Whole numbers written as floats ("3.0") are accepted; the bounds are exact powers of two.
        const double v = json.get<double>();
        constexpr double kHigh =
            static_cast<double>(std::uint64_t{1} << (std::numeric_limits<T>::digits - 1)) * 2.0;
        constexpr double kLow = std::is_signed_v<T> ? -kHigh : 0.0;
        if (!(v >= kLow && v < kHigh) || std::trunc(v) != v) {
            return false;
        }
        out = static_cast<T>(v);
        return true;
    }
    return false;
}
} // namespace record_detail

// The JSON value of a record or field value.
template <class T> nlohmann::ordered_json ToJsonValue(const T& value) {
    using nlohmann::ordered_json;
    if constexpr (record_detail::Record<T>) {
        ordered_json json = ordered_json::object();
        std::apply(
            [&](const auto&... field) {
                ((json[std::string(field.name)] = ToJsonValue(value.*(field.member))), ...);
            },
            NibRecordFields(static_cast<const T*>(nullptr)));
        return json;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, double>) {
        return ordered_json(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            return ordered_json(static_cast<std::int64_t>(value));
        } else {
            return ordered_json(static_cast<std::uint64_t>(value));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        return ordered_json(record_detail::FloatAsDouble(value));
    } else if constexpr (std::is_enum_v<T>) {
        return ToJsonValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (record_detail::IsVector<T>::value) {
        ordered_json json = ordered_json::array();
        for (const auto& element : value) {
            json.push_back(ToJsonValue(static_cast<const typename T::value_type&>(element)));
        }
        return json;
    } else if constexpr (record_detail::IsOptional<T>::value) {
        return value ? ToJsonValue(*value) : ordered_json(nullptr);
    } else if constexpr (record_detail::IsStringMap<T>::value) {
        ordered_json json = ordered_json::object();
        for (const auto& [key, element] : value) {
            json[key] = ToJsonValue(element);
        }
        return json;
    } else {
        static_assert(record_detail::kUnsupported<T>,
                      "not a record field type: list the struct with NIB_RECORD");
    }
}

namespace record_detail {
// Where a reader notes the values it could not read: the list to add to and the path of the value
// being read. Null when nobody asked, so the plain read builds no paths.
struct Unread {
    std::vector<std::string>* keys;
    std::string path;
};

// Appends a step to the path for the duration of one nested read.
class UnreadStep {
public:
    UnreadStep(Unread* unread, std::string_view key, bool indexed) : unread_(unread) {
        if (unread_ == nullptr) {
            return;
        }
        mark_ = unread_->path.size();
        if (indexed) {
            unread_->path.append("[").append(key).append("]");
        } else {
            unread_->path.append(mark_ == 0 ? "" : ".").append(key);
        }
    }
    ~UnreadStep() {
        if (unread_ != nullptr) {
            unread_->path.resize(mark_);
        }
    }
    UnreadStep(const UnreadStep&) = delete;
    UnreadStep& operator=(const UnreadStep&) = delete;
    // Notes the current path as unread.
    void Note() {
        if (unread_ != nullptr) {
            unread_->keys->push_back(unread_->path);
        }
    }

private:
    Unread* unread_;
    std::size_t mark_ = 0;
};

template <class T> bool Read(const nlohmann::ordered_json& json, T& out, Unread* unread) {
    if constexpr (Record<T>) {
        if (!json.is_object()) {
            return false;
        }
        std::apply(
            [&](const auto&... field) {
                auto readField = [&](const auto& f) {
                    const auto it = json.find(f.name);
                    if (it == json.end()) {
                        return;
                    }
                    UnreadStep step(unread, f.name, false);
                    if (!Read(*it, out.*(f.member), unread)) {
                        step.Note();
                    }
                };
                (readField(field), ...);
            },
            NibRecordFields(static_cast<const T*>(nullptr)));
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            return false;
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            return false;
        }
        const double v = json.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) {
                return false;
            }
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            return false;
        }
        out = json.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!ReadInteger(json, number)) {
            return false;
        }
        out = static_cast<T>(number);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            return false;
        }
        T list;
        list.reserve(json.size());
        for (const auto& item : json) {
            typename T::value_type element{};
            UnreadStep step(unread, unread != nullptr ? std::to_string(list.size()) : std::string(), true);
            if (!Read(item, element, unread)) {
                step.Note();
            }
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        auto value = out ? *out : typename T::value_type{};
        if (!Read(json, value, unread)) {
            return false;
        }
        out = std::move(value);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!json.is_object()) {
            return false;
        }
        T map;
        for (const auto& [key, item] : json.items()) {
            typename T::mapped_type element{};
            UnreadStep step(unread, key, false);
            if (!Read(item, element, unread)) {
                step.Note();
            }
            map.emplace(key, std::move(element));
        }
        out = std::move(map);
        return true;
    } else {
        static_assert(kUnsupported<T>, "not a record field type: list the struct with NIB_RECORD");
    }
}
} // namespace record_detail

// Reads json into out leniently (see the top of this header). Returns false, out unchanged, when
// json as a whole has the wrong type for T (for a record: is not an object). Never throws.
template <class T> bool FromJsonValue(const nlohmann::ordered_json& json, T& out) {
    return record_detail::Read(json, out, nullptr);
}

// As above, and appends to unreadKeys the path of every value inside json that was present but
// could not be read (wrong type or out of range) and so kept its default: "host", "inner.count",
// "rounds[2]", "tags.gold".
template <class T>
bool FromJsonValue(const nlohmann::ordered_json& json, T& out, std::vector<std::string>& unreadKeys) {
    record_detail::Unread unread{&unreadKeys, {}};
    return record_detail::Read(json, out, &unread);
}

// JSON text of json: compact (no spaces) with indent < 0, else pretty with that indent. Invalid UTF-8
// in strings is written as U+FFFD; never throws.
std::string DumpJson(const nlohmann::ordered_json& json, int indent = -1);

// The JSON text of a record (compact, or pretty with two-space indent).
template <class T> std::string ToJson(const T& record, bool pretty = false) {
    return DumpJson(ToJsonValue(record), pretty ? 2 : -1);
}

// Parses text and reads it into out leniently. False, out unchanged, when ParseJson refuses text or
// its value has the wrong type for T (for a record: is not an object).
template <class T> bool FromJson(std::string_view text, T& out) {
    const auto json = ParseJson(text);
    return json.has_value() && FromJsonValue(*json, out);
}

// As above, also listing the values that could not be read (see FromJsonValue).
template <class T> bool FromJson(std::string_view text, T& out, std::vector<std::string>& unreadKeys) {
    const auto json = ParseJson(text);
    return json.has_value() && FromJsonValue(*json, out, unreadKeys);
}

} // namespace engine
