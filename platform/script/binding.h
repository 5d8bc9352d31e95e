#pragma once
// The binding DSL: each subsystem registers the script access of its own native classes.
//
//   script::Class<Counter>("NibGame.Counter")
//       .Constructor<int>()
//       .Method("Add", &Counter::Add)                      // a second Method with the same name
//       .Method("Add", [](Counter& c, const std::string& s) { ... })   // adds an overload
//       .Property("Value", &Counter::Value, &Counter::SetValue)
//       .Field("onChanged", &Counter::onChanged)           // a Function<Sig> field holds a callback
//       .StaticMethod("Zero", &Counter::Zero);
//   script::Enum<Color>("NibGame.Color").Value("Red", Color::Red);
//
// Registrations are process-wide and reach every runtime created afterwards. Put them in a
// function marked NIB_SCRIPT_BINDINGS in the class's own source file.

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/script/value.h"

namespace script {

namespace detail {

// A registered native class.
struct ClassInfo {
    std::string name; // script name, may be dotted ("NibGame.StringCache")
    std::type_index type = std::type_index(typeid(void));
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
Invoker::Overload* FindOverload(std::vector<Invoker::Overload>& list, unsigned arity);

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

template <class... A, std::size_t... I>
bool ArgsMatch(JSContext* cx, const JS::CallArgs& args, std::index_sequence<I...>) {
    (void)cx;
    (void)args;
    return (Convert<Value<A>>::Is(cx, args.get(I)) && ...);
}

// Converts the script arguments from index First on and calls fn with them.
template <std::size_t First, class R, class... A, class F, std::size_t... I>
bool Invoke(JSContext* cx, const JS::CallArgs& args, F&& fn, std::index_sequence<I...>) {
    std::tuple<Value<A>...> values;
    bool ok = true;
    ((ok = ok && Convert<Value<A>>::FromJs(cx, args.get(First + I), std::get<I>(values))), ...);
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

// An overload from a free callable (statics, constructors' factories).
template <class F, class R, class... A> Invoker::Overload FreeOverload(F fn, std::tuple<A...>*) {
    Invoker::Overload o;
    o.arity = sizeof...(A);
    o.matches = [](JSContext* cx, const JS::CallArgs& args) {
        return ArgsMatch<A...>(cx, args, std::index_sequence_for<A...>{});
    };
    o.call = [fn](JSContext* cx, const JS::CallArgs& args) {
        return Invoke<0, R, A...>(cx, args, fn, std::index_sequence_for<A...>{});
    };
    return o;
}

template <class C, class R, class F, class... A>
Invoker::Overload MethodOverloadWith(F call, const ClassInfo* info, std::tuple<A...>*) {
    Invoker::Overload o;
    o.arity = sizeof...(A);
    o.matches = [](JSContext* cx, const JS::CallArgs& args) {
        return ArgsMatch<A...>(cx, args, std::index_sequence_for<A...>{});
    };
    o.call = [call, info](JSContext* cx, const JS::CallArgs& args) {
        C* self = This<C>(cx, args, info);
        if (self == nullptr) {
            return false;
        }
        return Invoke<0, R, A...>(
            cx, args,
            [&](auto&&... a) -> decltype(auto) { return call(self, std::forward<decltype(a)>(a)...); },
            std::index_sequence_for<A...>{});
    };
    return o;
}

// An overload of a method of C: a member function pointer, or a callable taking C& or C* first.
template <class C, class F> Invoker::Overload MethodOverload(F fn, const ClassInfo* info) {
    if constexpr (std::is_member_function_pointer_v<F>) {
        using Sig = Callable<F>;
        return MethodOverloadWith<C, typename Sig::Ret>(
            [fn](C* self, auto&&... a) -> decltype(auto) {
                return (self->*fn)(std::forward<decltype(a)>(a)...);
            },
            info, static_cast<typename Sig::Args*>(nullptr));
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
            info, static_cast<typename TupleTail<typename Sig::Args>::Type*>(nullptr));
    }
}

} // namespace detail

// Registers (or extends) the script class of T under name.
template <class T> class Class {
public:
    explicit Class(const std::string& name)
        : info_(detail::RegisterClass(std::type_index(typeid(T)), name)) {}

    // A script constructor "new Name(a...)" that makes a T from the arguments.
    template <class... A> Class& Constructor() {
        return Factory([](A... a) { return std::make_shared<T>(std::move(a)...); });
    }
    // A script constructor through a factory returning std::shared_ptr<T>.
    template <class F> Class& Factory(F factory) {
        using Sig = detail::Callable<F>;
        AddOverload(info_->constructor, detail::FreeOverload<F, typename Sig::Ret>(
                                            factory, static_cast<typename Sig::Args*>(nullptr)));
        return *this;
    }
    // A method; a name given again adds an overload (told apart by arity, then argument types).
    template <class F> Class& Method(const std::string& name, F fn) {
        auto invoker = detail::InvokerNamed(info_->methods, name);
        AddOverload(invoker, detail::MethodOverload<T>(fn, info_));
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
    // A function on the class object ("Name.fn()").
    template <class F> Class& StaticMethod(const std::string& name, F fn) {
        using Sig = detail::Callable<F>;
        auto invoker = detail::InvokerNamed(info_->statics, name);
        AddOverload(invoker, detail::FreeOverload<F, typename Sig::Ret>(
                                 fn, static_cast<typename Sig::Args*>(nullptr)));
        return *this;
    }
    // A property on the class object with a getter and an optional setter (free callables).
    template <class G> Class& StaticProperty(const std::string& name, G getter) {
        return AddStatic(name, getter, nullptr);
    }
    template <class G, class S> Class& StaticProperty(const std::string& name, G getter, S setter) {
        using Sig = detail::Callable<S>;
        return AddStatic(name, getter,
                         MakeInvoker(name, detail::FreeOverload<S, typename Sig::Ret>(
                                               setter, static_cast<typename Sig::Args*>(nullptr))));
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
                                         getter, static_cast<typename Sig::Args*>(nullptr)));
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
// the next runtime is created.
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
// Forgets every registration and runs the binding sources again on the next runtime; for tests.
void ResetBindingsForTests();

} // namespace script

// Defines a function of registrations that runs before the first runtime is created. The flag with
// C linkage, named after the function, is the symbol the build tells every program to keep (see
// cmake/link_bindings.cmake), so no link drops a binding source; fn must be unique in a program.
#define NIB_SCRIPT_BINDINGS(fn)                                                                              \
    static void fn();                                                                                        \
    extern "C" const bool nib_script_bindings_##fn = ::script::AddBindingSource(&fn, __FILE__);              \
    static void fn()
