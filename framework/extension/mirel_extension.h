#pragma once
// Helpers used across the framework: dictionary helpers, scans over the registered types, time
// stamps, scene-object helpers and text helpers. Main thread only unless a helper touches no
// shared state.

#include <array>
#include <chrono>
#include <concepts>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "framework/extension/attribute_info.h"
#include "framework/extension/type_annotations.h"
#include "framework/util/assembly_util.h"
#include "platform/engine/errors.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/type_registry.h"

namespace engine::ui {
class RectTransform;
}

namespace MirelFramework {

class MirelEnv;

namespace extension_detail {
template <class K> struct Nullable : std::false_type {};
template <class K> struct Nullable<K*> : std::true_type {};
template <> struct Nullable<std::nullptr_t> : std::true_type {};
template <class K> struct Nullable<std::shared_ptr<K>> : std::true_type {};
template <class K, class D> struct Nullable<std::unique_ptr<K, D>> : std::true_type {};
template <class K> struct Nullable<std::optional<K>> : std::true_type {};

// True for a null pointer, an empty smart pointer or an empty optional; other keys are never null.
template <class K> bool IsNullKey(const K& k) {
    if constexpr (Nullable<K>::value) {
        return !static_cast<bool>(k);
    } else {
        return false;
    }
}

// Throws engine::ArgumentError for a null key, as a lookup of one cannot be made.
template <class K> void RequireKey(const K& k) {
    if (IsNullKey(k)) {
        throw engine::ArgumentError("The key is null");
    }
}

// k as the map's key: the same object when the types agree, else a converted copy.
template <class Map, class K> decltype(auto) AsKey(const K& k) {
    if constexpr (std::is_same_v<K, typename Map::key_type>) {
        return (k);
    } else {
        return typename Map::key_type(k);
    }
}
} // namespace extension_detail

// Static helpers; see the top of this header.
class MirelExtension {
public:
    using Types = std::vector<const engine::TypeInfo*>;

    // A method annotated with T, with its (first) T annotation.
    template <class T> struct AttributeMethodInfo {
        std::shared_ptr<const T> methodAttr;
        MethodInfo methodInfo;
    };

    // Dictionary and collection helpers. A key may be of another type than the map's key type (a
    // `const char*` for a std::string map); a null key (null pointer, empty smart pointer or
    // optional) is never looked up.

    // The value of k, or defaultValue when k is absent or null.
    template <class Map, class K>
    static typename Map::mapped_type GetOrDefault(const Map& dict, const K& k,
                                                  typename Map::mapped_type defaultValue) {
        if (extension_detail::IsNullKey(k)) {
            return defaultValue;
        }
        auto it = dict.find(extension_detail::AsKey<Map>(k));
        return it != dict.end() ? it->second : defaultValue;
    }
    // The value of k; when absent, adds setter()'s result under k first. GetOrSet and AddOrUpdate
    // throw engine::ArgumentError for a null key.
    template <class Map, class K, class Setter>
    static typename Map::mapped_type& GetOrSet(Map& dict, const K& k, Setter&& setter) {
        extension_detail::RequireKey(k);
        auto it = dict.find(extension_detail::AsKey<Map>(k));
        if (it == dict.end()) {
            it = dict.emplace(extension_detail::AsKey<Map>(k), setter()).first;
        }
        return it->second;
    }
    // k present: replaces its value by v and returns true; absent: adds v and returns false.
    template <class Map, class K, class V> static bool AddOrUpdate(Map& dict, const K& k, V&& v) {
        extension_detail::RequireKey(k);
        auto it = dict.find(extension_detail::AsKey<Map>(k));
        if (it != dict.end()) {
            it->second = std::forward<V>(v);
            return true;
        }
        dict.emplace(extension_detail::AsKey<Map>(k), std::forward<V>(v));
        return false;
    }
    // k present: replaces its value by updator(old value) and returns true; absent: adds v and
    // returns false (updator is not called).
    template <class Map, class K, class V, class Updator>
    static bool AddOrUpdate(Map& dict, const K& k, V&& v, Updator&& updator) {
        extension_detail::RequireKey(k);
        auto it = dict.find(extension_detail::AsKey<Map>(k));
        if (it != dict.end()) {
            it->second = updator(it->second);
            return true;
        }
        dict.emplace(extension_detail::AsKey<Map>(k), std::forward<V>(v));
        return false;
    }
    // Adds v under k and returns true; false, with nothing changed, for a null or present key.
    template <class Map, class K, class V> static bool TryAdd(Map& dict, const K& k, V&& v) {
        if (extension_detail::IsNullKey(k)) {
            return false;
        }
        return dict.try_emplace(extension_detail::AsKey<Map>(k), std::forward<V>(v)).second;
    }
    // Appends v to the list of k (made empty first when absent) and returns true; false for a null key.
    template <class Map, class K, class V> static bool AddList(Map& dict, const K& k, V&& v) {
        if (extension_detail::IsNullKey(k)) {
            return false;
        }
        dict[extension_detail::AsKey<Map>(k)].push_back(std::forward<V>(v));
        return true;
    }
    // A new map from each key to the source elements with that key, in source order. The map is
    // unordered: its keys come in no particular order.
    template <class Source, class KeySelector>
    static auto GroupListBy(const Source& source, KeySelector&& keySelector) {
        using Elem = std::decay_t<decltype(*std::begin(source))>;
        using Key = std::decay_t<decltype(keySelector(*std::begin(source)))>;
        std::unordered_map<Key, std::vector<Elem>> groups;
        for (const auto& e : source) {
            groups[keySelector(e)].push_back(e);
        }
        return groups;
    }
    // A new set of the source's elements.
    template <class Source> static auto AsSet(const Source& source) {
        using Elem = std::decay_t<decltype(*std::begin(source))>;
        return std::unordered_set<Elem>(std::begin(source), std::end(source));
    }

    // Type scans. The type universe is every registered type, unit by unit (AssemblyUtil); a type
    // assignable to X is X or a type registered as implementing X. The forms without a type list scan
    // the whole universe. Results keep the universe's order.

    // Every registered type, unit by unit.
    static Types GetAllTypes();
    // Every type of the given units, unit by unit.
    static Types GetAllTypes(const std::vector<Assembly>& assemblies);
    // The given types annotated with T (annotations of bases count).
    template <class T> static Types GetTypeWithAttr(const Types& types) {
        Types out;
        for (const engine::TypeInfo* info : types) {
            if (!TypeAnnotations::OfType<T>(info->Type()).empty()) {
                out.push_back(info);
            }
        }
        return out;
    }
    // Every type assignable to TType annotated with TAttrType, with all those annotations.
    template <class TAttrType, class TType>
    static std::vector<AttributeTypeInfo<TAttrType>> GetTypesOfAttr() {
        std::vector<AttributeTypeInfo<TAttrType>> out;
        for (const engine::TypeInfo* info : GetAllTypes()) {
            if (!info->Implements<TType>()) {
                continue;
            }
            auto attrs = TypeAnnotations::OfType<TAttrType>(info->Type());
            if (!attrs.empty()) {
                out.push_back({std::move(attrs), info});
            }
        }
        return out;
    }
    // The types assignable to T that are not abstract.
    template <class T> static Types GetNonAbstractTypes(const Types& types) {
        Types out;
        for (const engine::TypeInfo* info : types) {
            if (info->Implements<T>() && !info->IsAbstract()) {
                out.push_back(info);
            }
        }
        return out;
    }
    template <class T> static Types GetNonAbstractTypes() { return GetNonAbstractTypes<T>(GetAllTypes()); }
    // One new instance of each type of GetNonAbstractTypes<T>.
    template <class T> static std::vector<std::unique_ptr<T>> GetInstancesOf(const Types& types) {
        std::vector<std::unique_ptr<T>> out;
        for (const engine::TypeInfo* info : GetNonAbstractTypes<T>(types)) {
            out.push_back(CreateInstance<T>(*info));
        }
        return out;
    }
    template <class T> static std::vector<std::unique_ptr<T>> GetInstancesOf() {
        return GetInstancesOf<T>(GetAllTypes());
    }
    // A new instance of every type assignable to TType annotated with TAttrType, with those
    // annotations. Throws engine::InvalidOperationError for an abstract type.
    template <class TAttrType, class TType>
    static std::vector<AttributeInstanceInfo<TAttrType, TType>> GetInstancesOfAttr() {
        std::vector<AttributeInstanceInfo<TAttrType, TType>> out;
        for (auto& found : GetTypesOfAttr<TAttrType, TType>()) {
            out.push_back({std::move(found.attrs), CreateInstance<TType>(*found.type)});
        }
        return out;
    }
    // A new instance of every type assignable to TType other than TType itself. Throws
    // engine::InvalidOperationError for an abstract type.
    template <class TType> static std::vector<std::unique_ptr<TType>> GetInstanceOfInterface() {
        std::vector<std::unique_ptr<TType>> out;
        for (const engine::TypeInfo* info : GetAllTypes()) {
            if (info->Type() != std::type_index(typeid(TType)) && info->Implements<TType>()) {
                out.push_back(CreateInstance<TType>(*info));
            }
        }
        return out;
    }
    // The types assignable to type, without those in excepts and without duplicates.
    static Types GetAllExtendsOf(const Types& types, std::type_index type,
                                 const std::vector<std::type_index>& excepts = {});
    static Types GetAllExtendsOf(std::type_index type, const std::vector<std::type_index>& excepts = {});
    // The annotated methods of type and its bases that carry a T, each with its first T annotation.
    template <class T>
    static std::vector<AttributeMethodInfo<T>> GetMethodsWithAttribute(std::type_index type) {
        std::vector<AttributeMethodInfo<T>> out;
        for (const TypeAnnotations::Method& method : TypeAnnotations::MethodsOf(type)) {
            for (const TypeAnnotations::Attr& attr : method.attrs) {
                if (auto typed = std::dynamic_pointer_cast<const T>(attr)) {
                    out.push_back({std::move(typed), method.info});
                    break;
                }
            }
        }
        return out;
    }

    // Scene-object helpers.

    // obj's component T, added when it has none.
    template <class T> static T* AddOrGetComponent(engine::SceneObject& obj) {
        return obj.GetOrAddComponent<T>();
    }
    // Sets layer on obj and then on each descendant, depth first in child order.
    static void SetLayer(engine::SceneObject& obj, int layer);
    // Destroys obj at the end of the frame while playing, at once otherwise; null does nothing.
    static void DestroySceneObject(engine::SceneObject* obj);
    // Keeps obj across scene loads.
    static void DontDestroy(engine::SceneObject& obj);
    // The envName of obj's EnvOwner component, or defaultName when it has none.
    static std::string GetOwnerEnvName(const engine::SceneObject& obj, std::string_view defaultName);
    // The registered host named GetOwnerEnvName(obj, defaultName), or null.
    static MirelEnv* GetOwnerEnv(const engine::SceneObject& obj, std::string_view defaultName);
    // The key of obj's MirelKey component, or obj's name when it has none.
    static std::string GetMirelKey(const engine::SceneObject& obj);
    // Rebuilds the layout of a UI rectangle and its children at once.
    static void ForceRebuildLayout(engine::ui::RectTransform& rect);
    // The rectangle's corners in world space, clockwise from the bottom left: bottom left, top left,
    // top right, bottom right.
    static std::array<glm::vec3, 4> WorldCorners(const engine::ui::RectTransform& rect);

    // Text and value helpers. Texts are UTF-8; a "character" is one code point.

    // The bytes as standard Base64 text.
    static std::string Dump(std::span<const std::uint8_t> bytes);
    // Whole seconds since 1970-01-01 00:00:00 UTC, the fraction cut toward zero.
    static std::int64_t ToTimeStamp(std::chrono::system_clock::time_point dateTime);
    // The same for a local calendar time (as ToDateTime gives it; tm_isdst -1 lets the C library decide).
    static std::int64_t ToTimeStamp(const std::tm& localDateTime);
    // 1970-01-01 00:00:00 UTC plus seconds, as local calendar time.
    static std::tm ToDateTime(std::int64_t seconds);
    // The first character upper-cased / lower-cased (ASCII letters only), the rest unchanged; empty
    // text is returned unchanged.
    static std::string Capitalize(std::string_view text);
    static std::string UnCapitalize(std::string_view text);
    // The text without its first / last character; empty text unchanged.
    static std::string RemoveFirstChar(std::string_view text);
    static std::string RemoveLastChar(std::string_view text);
    // The text cut before its last "." (even when that dot is in a folder name), or unchanged
    // without one.
    static std::string RemoveExtension(std::string_view text);
    // Splits at any character of splitor and keeps the pieces before the first empty one.
    static std::vector<std::string> SplitRemoveEmpty(std::string_view text, std::string_view splitor);
    // path up to and including its last "/" or "\\"; empty when it has none.
    static std::string DirectoryPathOfFile(std::string_view path);
    // True for null or empty text.
    static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }

private:
    template <class T> static std::unique_ptr<T> CreateInstance(const engine::TypeInfo& info) {
        if (info.IsAbstract()) {
            throw engine::InvalidOperationError("Cannot create an instance of the abstract type " +
                                                info.Name());
        }
        return info.CreateAs<T>();
    }
};

} // namespace MirelFramework
