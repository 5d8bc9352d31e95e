#pragma once
// The registry of the program's types, for the places that need reflection: finding a type by name,
// listing the implementations of an interface and creating one instance of each.
//
// Register a type once, at start-up, with the interfaces it implements:
//
//     engine::TypeRegistry::Register<DefaultHttp, IMirelHttp>("DefaultHttp");
//
// or statically, from a .cpp at namespace scope: NIB_REGISTER_TYPE(DefaultHttp, IMirelHttp).
// A static library member that only registers itself is dropped by the linker, so the macro must sit
// in a .cpp the program links for another reason (one that defines functions called elsewhere). For
// types reached only through the registry, have the module call Register from its own explicit
// registration function instead. Registering the same type under the same name again does nothing,
// so both forms may meet. Registration is not thread-safe: do it before workers start.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// What the registry knows of one type.
class TypeInfo {
public:
    // Creates a new instance as a raw pointer already converted to the requested interface.
    using Factory = void* (*)();
    // Creates a new shared instance (made with make_shared, so enable_shared_from_this works), its
    // pointer already converted to the requested interface.
    using SharedFactory = std::shared_ptr<void> (*)();

    TypeInfo(std::string name, std::type_index type, bool isAbstract)
        : name_(std::move(name)), type_(type), isAbstract_(isAbstract) {}

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    // True for an abstract class: it has no factory.
    bool IsAbstract() const { return isAbstract_; }
    // The interfaces given at registration, in that order (the type itself is not among them).
    const std::vector<std::type_index>& Interfaces() const { return interfaces_; }

    // True when the type is I or was registered as implementing I.
    bool Implements(std::type_index iface) const;
    template <class I> bool Implements() const { return Implements(std::type_index(typeid(I))); }

    // A new instance seen as I; null when the type is abstract or does not implement I.
    template <class I> std::unique_ptr<I> CreateAs() const {
        const Factory factory = FactoryFor(std::type_index(typeid(I)));
        return std::unique_ptr<I>(factory != nullptr ? static_cast<I*>(factory()) : nullptr);
    }
    // The same, shared; null when the type is abstract or does not implement I.
    template <class I> std::shared_ptr<I> CreateSharedAs() const {
        const SharedFactory factory = SharedFactoryFor(std::type_index(typeid(I)));
        return factory != nullptr ? std::static_pointer_cast<I>(factory()) : nullptr;
    }

private:
    friend class TypeRegistry;
    // The ways to create the type as one interface.
    struct Factories {
        std::type_index iface;
        Factory unique;
        SharedFactory shared;
    };
    // Adds the ways to create the type as iface; listed: iface was named at registration.
    void AddInterface(Factories factories, bool listed);
    Factory FactoryFor(std::type_index iface) const;
    SharedFactory SharedFactoryFor(std::type_index iface) const;

    std::string name_;
    std::type_index type_;
    bool isAbstract_;
    std::vector<std::type_index> interfaces_;
    std::vector<Factories> factories_;
};

// The process-wide registry; all members are static.
class TypeRegistry {
public:
    // Registers T under name as implementing each of Interfaces (T itself is implied). Throws
    // ArgumentError when the name or the type is already registered differently.
    template <class T, class... Interfaces> static const TypeInfo& Register(std::string name) {
        static_assert((std::is_base_of_v<Interfaces, T> && ...), "T must derive from each interface");
        static_assert(std::is_abstract_v<T> || std::is_default_constructible_v<T>,
                      "a concrete registered type needs a default constructor");
        static_assert(((std::has_virtual_destructor_v<Interfaces> || std::is_same_v<Interfaces, T>)&&...),
                      "an interface needs a virtual destructor to own instances through it");
        auto info =
            std::make_unique<TypeInfo>(std::move(name), std::type_index(typeid(T)), std::is_abstract_v<T>);
        info->AddInterface(FactoriesOf<T, T>(), false);
        (info->AddInterface(FactoriesOf<T, Interfaces>(), true), ...);
        return Add(std::move(info));
    }

    // The type registered under name, or null.
    static const TypeInfo* Find(std::string_view name);
    // The registration of a type, or null.
    static const TypeInfo* Find(std::type_index type);
    // Every registered type, in registration order.
    static std::vector<const TypeInfo*> AllTypes();
    // The types that are I or implement I, in registration order.
    static std::vector<const TypeInfo*> ImplementationsOf(std::type_index iface);
    template <class I> static std::vector<const TypeInfo*> ImplementationsOf() {
        return ImplementationsOf(std::type_index(typeid(I)));
    }

    // One new instance of each concrete implementation of I other than I itself, in registration order.
    template <class I> static std::vector<std::unique_ptr<I>> CreateInstancesOf() {
        std::vector<std::unique_ptr<I>> instances;
        for (const TypeInfo* info : ImplementationsOf<I>()) {
            if (info->Type() != std::type_index(typeid(I)) && !info->IsAbstract()) {
                instances.push_back(info->CreateAs<I>());
            }
        }
        return instances;
    }

private:
    template <class T, class I> static TypeInfo::Factories FactoriesOf() {
        if constexpr (std::is_abstract_v<T>) {
            return {std::type_index(typeid(I)), nullptr, nullptr};
        } else {
            return {std::type_index(typeid(I)), [] { return static_cast<void*>(static_cast<I*>(new T())); },
                    [] { return std::shared_ptr<void>(std::static_pointer_cast<I>(std::make_shared<T>())); }};
        }
    }

    static const TypeInfo& Add(std::unique_ptr<TypeInfo> info);
};

} // namespace engine

#define NIB_PP_CONCAT_(a, b) a##b
#define NIB_PP_CONCAT(a, b) NIB_PP_CONCAT_(a, b)

// Registers T (named as written) with its interfaces during static initialisation; see the top of
// this header for where it may be used.
#define NIB_REGISTER_TYPE(T, ...)                                                                            \
    [[maybe_unused]] static const ::engine::TypeInfo& NIB_PP_CONCAT(nibTypeRegistration_, __LINE__) =        \
        ::engine::TypeRegistry::Register<T __VA_OPT__(, ) __VA_ARGS__>(#T)
