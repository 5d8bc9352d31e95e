#pragma once
// The binding DSL: each subsystem registers the script access of its own native classes.
//
//   script::Class<Counter>("NibGame.Counter")
//       .Base<Gauge>()                                     // Gauge's members, instanceof Gauge
//       .Constructor<int>()
//       .Method("Add", &Counter::Add)                      // a second Method with the same name
//       .Method("Add", [](Counter& c, const std::string& s) { ... })   // adds an overload
//       .Method("Step", &Counter::Step, script::Defaults(1, false))    // Step(n = 1, quiet = false)
//       .Property("Value", &Counter::Value, &Counter::SetValue)
//       .Field("onChanged", &Counter::onChanged)           // a Function<Sig> field holds a callback
//       .StaticMethod("Zero", &Counter::Zero);
//   script::Enum<Color>("NibGame.Color").Value("Red", Color::Red);
//
// Registrations are process-wide and reach every runtime created afterwards. Put them in a
// function marked NIB_SCRIPT_BINDINGS in the class's own source file. A base named with Base<B>()
// is bound on its own (B's registration may sit in another file); a class derived from
// engine::Object has the bound engine::Object class as a base without naming it.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/script/value.h"

namespace script {

// Values for the trailing parameters of a method, used when a script passes fewer arguments or
// undefined (a text parameter takes its default for null too).
template <class... D> struct Defaults {
    explicit Defaults(D... v) : values(std::move(v)...) {}
    std::tuple<D...> values;
};

namespace detail {

// A registered native class.
struct ClassInfo {
    std::string name; // script name, may be dotted ("NibGame.StringCache")
    std::type_index type = std::type_index(typeid(void));
    // The runtime type and the whole object behind a pointer to this class; null for a class
    // without virtual functions, whose objects are taken as exactly this class.
    const std::type_info& (*dynamicType)(void* self) = nullptr;
    void* (*completeObject)(void* self) = nullptr;
    // The engine object behind a pointer to this class; null unless it derives from engine::Object.
    engine::Object* (*engineObject)(void* self) = nullptr;
    // A direct base: the pointer adjustment both ways (down is null for a base without virtual
    // functions, and gives null for an object that is not of this class).
    struct BaseLink {
        const std::type_info* type;
        void* (*up)(void* self);
        void* (*down)(void* base);
    };
    std::vector<BaseLink> bases;
    std::optional<BaseLink> engineBase;   // the link to engine::Object when no named base reaches it
    std::shared_ptr<Invoker> constructor; // no overloads: scripts cannot construct it
    std::vector<std::shared_ptr<Invoker>> methods;
    std::vector<std::shared_ptr<Invoker>> statics;
    struct Property {
        std::string name;
        std::shared_ptr<Invoker> get;
        std::shared_ptr<Invoker> set; // null: read-only
        bool isStatic = false;
    };
    std::vector<Property> properties;

    // Resolved from the links whenever a runtime defines the classes.
    struct Ancestor {
        const ClassInfo* cls;
        std::vector<void* (*)(void*)> path; // applied in order, from this class up to cls
    };
    std::vector<Ancestor> ancestors; // every base, direct or not, nearest first
    struct Heir {
        const ClassInfo* cls;
        void* (*down)(void*);
    };
    std::vector<Heir> heirs;                // direct derived classes that can be told by their runtime type
    const ClassInfo* primaryBase = nullptr; // the prototype's parent
};

// A registered enum: names and values.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, double>> values;
};

ClassInfo* RegisterClass(std::type_index type, const std::string& name);
EnumInfo* RegisterEnum(const std::string& name);
// The invoker of name in list, added when missing.
std::shared_ptr<Invoker> InvokerNamed(std::vector<std::shared_ptr<Invoker>>& list, const std::string& name);

// Signature of a callable: Ret and Args.
template <class F> struct Callable : Callable<decltype(&F::operator())> {};
template <class R, class... A> struct Callable<R (*)(A...)> {
    using Ret = R;
    using Args = std::tuple<A...>;
};
template <class R, class... A> struct Callable<R(A...)> : Callable<R (*)(A...)> {};
template <class C, class R, class... A> struct Callable<R (C::*)(A...) const> : Callable<R (*)(A...)> {};
template <class C, class R, class... A> struct Callable<R (C::*)(A...)> : Callable<R (*)(A...)> {};

template <class T> using Value = std::remove_cv_t<std::remove_reference_t<T>>;

// Sets rval from a native result; references to bound classes go out as pointers.
template <class R> bool PutResult(JSContext* cx, R&& result, JS::MutableHandleValue rval) {
    using Plain = Value<R>;
    if constexpr (std::is_lvalue_reference_v<R> && kIsNativeClass<Plain>) {
        return Convert<Plain*>::ToJs(cx, &result, rval);
    } else {
        return Convert<Plain>::ToJs(cx, result, rval);
    }
}

// Whether the script value v leaves a parameter of type T to its default.
template <class T> bool TakesDefault(JS::HandleValue v) {
    return v.isUndefined() || (std::is_same_v<T, std::string> && v.isNull());
}

// Whether parameter i of n has a default when the last k do.
constexpr bool HasDefault(std::size_t i, std::size_t n, std::size_t k) {
    return i + k >= n;
}

// Parameter I of N: its default when it has one and v leaves it, else v converted.
template <std::size_t I, std::size_t N, class T, class... D>
bool ArgOrDefault(JSContext* cx, JS::HandleValue v, const std::tuple<D...>& defaults, T& out) {
    if constexpr (HasDefault(I, N, sizeof...(D))) {
        if (TakesDefault<T>(v)) {
            out = T(std::get<I + sizeof...(D) - N>(defaults));
            return true;
        }
    }
    return Convert<T>::FromJs(cx, v, out);
}

template <std::size_t K, class... A, std::size_t... I>
bool ArgsMatch(JSContext* cx, const JS::CallArgs& args, std::index_sequence<I...>) {
    (void)cx;
    (void)args;
    return (((HasDefault(I, sizeof...(A), K) && TakesDefault<Value<A>>(args.get(I))) ||
             Convert<Value<A>>::Is(cx, args.get(I))) &&
            ...);
}

// Converts the script arguments and calls fn with them.
template <class R, class... A, class F, class... D, std::size_t... I>
bool Invoke(JSContext* cx, const JS::CallArgs& args, F&& fn, const std::tuple<D...>& defaults,
            std::index_sequence<I...>) {
    static_assert(sizeof...(D) <= sizeof...(A), "more defaults than parameters");
    std::tuple<Value<A>...> values;
    bool ok = true;
    ((ok = ok && ArgOrDefault<I, sizeof...(A)>(cx, args.get(I), defaults, std::get<I>(values))), ...);
    if (!ok) {
        return false;
    }
    try {
        if constexpr (std::is_void_v<R>) {
            fn(std::get<I>(values)...);
            args.rval().setUndefined();
            return true;
        } else {
            return PutResult<R>(cx, fn(std::get<I>(values)...), args.rval());
        }
    } catch (...) {
        return ThrowCurrentException(cx);
    }
}

// The native object behind "this" as a C*, or a TypeError.
template <class C> C* This(JSContext* cx, const JS::CallArgs& args, const ClassInfo* info) {
    void* ptr = nullptr;
    if (!UnwrapNative(cx, args.thisv(), info, ptr)) {
        return nullptr;
    }
    if (ptr == nullptr) {
        Throw(cx, "'this' is not a " + info->name);
    }
    return static_cast<C*>(ptr);
}

template <class Tuple> struct TupleTail;
template <class H, class... T> struct TupleTail<std::tuple<H, T...>> {
    using Head = H;
    using Type = std::tuple<T...>;
};

// An overload taking A..., the last sizeof...(D) of them optional; call runs the converted call.
template <class... A, class... D, class Call>
Invoker::Overload MakeOverload(const std::tuple<D...>&, Call call) {
    Invoker::Overload o;
    o.arity = sizeof...(A);
    o.minArity = sizeof...(A) - sizeof...(D);
    o.matches = [](JSContext* cx, const JS::CallArgs& args) {
        return ArgsMatch<sizeof...(D), A...>(cx, args, std::index_sequence_for<A...>{});
    };
    o.call = std::move(call);
    return o;
}

// An overload from a free callable (statics, constructors' factories).
template <class F, class R, class... A, class... D>
Invoker::Overload FreeOverload(F fn, std::tuple<A...>*, std::tuple<D...> defaults) {
    return MakeOverload<A...>(defaults, [fn, defaults](JSContext* cx, const JS::CallArgs& args) {
        return Invoke<R, A...>(cx, args, fn, defaults, std::index_sequence_for<A...>{});
    });
}

template <class C, class R, class F, class... A, class... D>
Invoker::Overload MethodOverloadWith(F call, const ClassInfo* info, std::tuple<A...>*,
                                     std::tuple<D...> defaults) {
    return MakeOverload<A...>(defaults, [call, info, defaults](JSContext* cx, const JS::CallArgs& args) {
        C* self = This<C>(cx, args, info);
        if (self == nullptr) {
            return false;
        }
        return Invoke<R, A...>(
            cx, args,
            [&](auto&&... a) -> decltype(auto) { return call(self, std::forward<decltype(a)>(a)...); },
            defaults, std::index_sequence_for<A...>{});
    });
}

// An overload of a method of C: a member function pointer, or a callable taking C& or C* first.
template <class C, class F, class... D>
Invoker::Overload MethodOverload(F fn, const ClassInfo* info, std::tuple<D...> defaults = {}) {
    if constexpr (std::is_member_function_pointer_v<F>) {
        using Sig = Callable<F>;
        return MethodOverloadWith<C, typename Sig::Ret>(
            [fn](C* self, auto&&... a) -> decltype(auto) {
                return (self->*fn)(std::forward<decltype(a)>(a)...);
            },
            info, static_cast<typename Sig::Args*>(nullptr), std::move(defaults));
    } else {
        using Sig = Callable<F>;
        using Self = typename TupleTail<typename Sig::Args>::Head;
        return MethodOverloadWith<C, typename Sig::Ret>(
            [fn](C* self, auto&&... a) -> decltype(auto) {
                if constexpr (std::is_pointer_v<Self>) {
                    return fn(self, std::forward<decltype(a)>(a)...);
                } else {
                    return fn(*self, std::forward<decltype(a)>(a)...);
                }
            },
            info, static_cast<typename TupleTail<typename Sig::Args>::Type*>(nullptr), std::move(defaults));
    }
}

// The link from T to its base B (direct or not).
template <class T, class B> ClassInfo::BaseLink LinkTo() {
    ClassInfo::BaseLink link{
        &typeid(B), [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); }, nullptr};
    if constexpr (std::is_polymorphic_v<B>) {
        link.down = [](void* base) -> void* { return dynamic_cast<T*>(static_cast<B*>(base)); };
    }
    return link;
}

} // namespace detail

// Registers (or extends) the script class of T under name.
template <class T> class Class {
public:
    explicit Class(const std::string& name) : info_(detail::RegisterClass(std::type_index(typeid(T)), name)) {
        if constexpr (std::is_polymorphic_v<T>) {
            info_->dynamicType = [](void* self) -> const std::type_info& {
                return typeid(*static_cast<T*>(self));
            };
            info_->completeObject = [](void* self) { return dynamic_cast<void*>(static_cast<T*>(self)); };
        }
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            info_->engineObject = [](void* self) {
                return static_cast<engine::Object*>(static_cast<T*>(self));
            };
            if constexpr (!std::is_same_v<T, engine::Object>) {
                info_->engineBase = detail::LinkTo<T, engine::Object>();
            }
        }
    }

    // A bound base class of T: its members reach T's objects, T's objects are instances of it and
    // are taken where it is asked for. The first base named is the prototype's parent.
    template <class B> Class& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B> needs a base class of T");
        for (const auto& link : info_->bases) {
            if (*link.type == typeid(B)) {
                return *this;
            }
        }
        info_->bases.push_back(detail::LinkTo<T, B>());
        return *this;
    }

    // A script constructor "new Name(a...)" that makes a T from the arguments.
    template <class... A> Class& Constructor() {
        return Factory([](A... a) { return std::make_shared<T>(std::move(a)...); });
    }
    // A script constructor through a factory returning std::shared_ptr<T>.
    template <class F> Class& Factory(F factory) {
        using Sig = detail::Callable<F>;
        AddOverload(info_->constructor,
                    detail::FreeOverload<F, typename Sig::Ret>(
                        factory, static_cast<typename Sig::Args*>(nullptr), std::tuple<>()));
        return *this;
    }
    // A method; a name given again adds an overload (told apart by arity, then argument types).
    template <class F, class... D>
    Class& Method(const std::string& name, F fn, Defaults<D...> defaults = Defaults<>()) {
        auto invoker = detail::InvokerNamed(info_->methods, name);
        AddOverload(invoker, detail::MethodOverload<T>(fn, info_, std::move(defaults.values)));
        return *this;
    }
    // A property with a getter and an optional setter (member functions or callables on T&).
    template <class G> Class& Property(const std::string& name, G getter) {
        info_->properties.push_back(
            {name, MakeInvoker(name, detail::MethodOverload<T>(getter, info_)), nullptr});
        return *this;
    }
    template <class G, class S> Class& Property(const std::string& name, G getter, S setter) {
        info_->properties.push_back({name, MakeInvoker(name, detail::MethodOverload<T>(getter, info_)),
                                     MakeInvoker(name, detail::MethodOverload<T>(setter, info_))});
        return *this;
    }
    // A data member read and written by scripts; a Function<Sig> member is a callback field.
    template <class F> Class& Field(const std::string& name, F T::*member) {
        return Property(
            name, [member](T& self) -> F { return self.*member; },
            [member](T& self, F value) { self.*member = std::move(value); });
    }
    // A read-only data member.
    template <class F> Class& ReadOnlyField(const std::string& name, F T::*member) {
        return Property(name, [member](T& self) -> F { return self.*member; });
    }
    // A function on the class object ("Name.fn()"); a class's statics reach its derived classes.
    template <class F, class... D>
    Class& StaticMethod(const std::string& name, F fn, Defaults<D...> defaults = Defaults<>()) {
        using Sig = detail::Callable<F>;
        auto invoker = detail::InvokerNamed(info_->statics, name);
        AddOverload(invoker, detail::FreeOverload<F, typename Sig::Ret>(
                                 fn, static_cast<typename Sig::Args*>(nullptr), std::move(defaults.values)));
        return *this;
    }
    // A property on the class object with a getter and an optional setter (free callables).
    template <class G> Class& StaticProperty(const std::string& name, G getter) {
        return AddStatic(name, getter, nullptr);
    }
    template <class G, class S> Class& StaticProperty(const std::string& name, G getter, S setter) {
        using Sig = detail::Callable<S>;
        return AddStatic(
            name, getter,
            MakeInvoker(name, detail::FreeOverload<S, typename Sig::Ret>(
                                  setter, static_cast<typename Sig::Args*>(nullptr), std::tuple<>())));
    }

private:
    static void AddOverload(std::shared_ptr<detail::Invoker>& invoker, detail::Invoker::Overload overload) {
        if (!invoker) {
            invoker = std::make_shared<detail::Invoker>();
        }
        invoker->overloads.push_back(std::move(overload));
    }
    static std::shared_ptr<detail::Invoker> MakeInvoker(const std::string& name,
                                                        detail::Invoker::Overload overload) {
        auto invoker = std::make_shared<detail::Invoker>();
        invoker->name = name;
        invoker->overloads.push_back(std::move(overload));
        return invoker;
    }
    template <class G>
    Class& AddStatic(const std::string& name, G getter, std::shared_ptr<detail::Invoker> set) {
        using Sig = detail::Callable<G>;
        auto get = MakeInvoker(name, detail::FreeOverload<G, typename Sig::Ret>(
                                         getter, static_cast<typename Sig::Args*>(nullptr), std::tuple<>()));
        info_->properties.push_back({name, std::move(get), std::move(set), true});
        return *this;
    }

    detail::ClassInfo* info_;
};

// Registers the script enum E under name: an object of name -> number.
template <class E> class Enum {
public:
    explicit Enum(const std::string& name) : info_(detail::RegisterEnum(name)) {}
    Enum& Value(const std::string& name, E value) {
        info_->values.emplace_back(name, static_cast<double>(static_cast<std::underlying_type_t<E>>(value)));
        return *this;
    }

private:
    detail::EnumInfo* info_;
};

// Adds a function that registers bindings, defined in the source file named file; it runs before
// the next runtime is created. A process-state reset forgets every registration and runs the
// sources again on the next runtime.
bool AddBindingSource(void (*source)(), const char* file);

// What the program registered: the files of its binding sources (as the compiler named them) and the
// script names of the classes and enums (the pending sources run first). Lets a program check that
// its link kept every binding source and that a runtime defines every class.
struct RegisteredBindings {
    std::vector<std::string> sourceFiles;
    std::vector<std::string> classes;
    std::vector<std::string> enums;
};
RegisteredBindings ListRegisteredBindings();

} // namespace script

// Defines a function of registrations that runs before the first runtime is created. The flag with
// C linkage, named after the function, is the symbol the build tells every program to keep (see
// cmake/link_bindings.cmake), so no link drops a binding source; fn must be unique in a program.
#define NIB_SCRIPT_BINDINGS(fn)                                                                              \
    static void fn();                                                                                        \
    extern "C" const bool nib_script_bindings_##fn = ::script::AddBindingSource(&fn, __FILE__);              \
    static void fn()
