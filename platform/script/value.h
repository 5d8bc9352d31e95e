#pragma once
// Script values on the native side: conversions between C++ types and script values
// (script::Convert<T>), handles to script objects (script::Object) and typed script callables
// (script::Function<Sig>). Everything here runs on the main thread.

#include <js/Array.h>
#include <js/ArrayBuffer.h>
#include <js/CallAndConstruct.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>
#include <js/String.h>
#include <js/experimental/TypedData.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/errors.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/script/detail.h"

namespace script {

// Binary data; crosses into scripts as an ArrayBuffer (typed arrays are accepted back).
using Bytes = std::vector<std::uint8_t>;

// Converts T both ways. ToJs/FromJs return false with a pending script exception on failure;
// Is says whether a value fits T without coercion (used to choose overloads).
template <class T, class Enable = void> struct Convert;

// Throws a script error with text into cx and returns false: how a conversion refuses a value.
inline bool ThrowError(JSContext* cx, const std::string& text) {
    return detail::Throw(cx, text);
}

// An opaque script object held by native code (the script entry object, a module namespace).
// Rooted while its runtime lives; after the runtime is disposed it is inert.
class Object {
public:
    Object() = default;
    explicit Object(std::shared_ptr<detail::Handle> handle) : handle_(std::move(handle)) {}

    // True while the object is set and its runtime lives.
    bool IsValid() const { return handle_ && handle_->Alive(); }
    explicit operator bool() const { return IsValid(); }

    // The property name converted to T (T's default on failure, which is reported).
    template <class T> T Get(const std::string& name) const;
    // Sets the property name; false on failure (reported).
    template <class T> bool Set(const std::string& name, const T& value) const;
    // Calls the method name with args; R's default when the runtime is gone or the call threw.
    template <class R = void, class... A> R Call(const std::string& name, const A&... args) const;

    JSObject* Raw() const { return handle_ ? handle_->Get() : nullptr; }
    const std::shared_ptr<detail::Handle>& GetHandle() const { return handle_; }
    // Same script object.
    friend bool operator==(const Object& a, const Object& b) { return a.Raw() == b.Raw(); }

private:
    std::shared_ptr<detail::Handle> handle_;
};

template <class Sig> class Function;

// A script function called as a native callable of signature R(A...). Copies share one root.
// Once its runtime is disposed a call does nothing, returns R's default and warns once.
template <class R, class... A> class Function<R(A...)> {
public:
    Function() = default;
    explicit Function(std::shared_ptr<detail::Handle> handle) : handle_(std::move(handle)) {}

    R operator()(A... args) const;
    // Like the call operator, except that an error the script throws (or a result that does not
    // convert) is thrown as engine::ScriptError for the caller to handle instead of being reported.
    R Invoke(A... args) const;
    // True while a function is set and its runtime lives.
    bool IsValid() const { return handle_ && handle_->Alive(); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    JSObject* Raw() const { return handle_ ? handle_->Get() : nullptr; }
    const std::shared_ptr<detail::Handle>& GetHandle() const { return handle_; }

private:
    std::shared_ptr<detail::Handle> handle_;
};

namespace detail {

template <class T> struct IsFunction : std::false_type {};
template <class S> struct IsFunction<Function<S>> : std::true_type {};

template <class T>
constexpr bool kIsNativeClass = std::is_class_v<T> && !std::is_same_v<T, std::string> &&
                                !std::is_same_v<T, script::Object> && !IsFunction<T>::value;

// The registered class of T; throws a TypeError into cx when T is not bound.
template <class T> const ClassInfo* ClassFor(JSContext* cx) {
    const ClassInfo* info = FindClass(std::type_index(typeid(T)));
    if (info == nullptr) {
        Throw(cx, std::string("type ") + engine::FullTypeName(typeid(T)).data() + " is not bound to scripts");
    }
    return info;
}

// Calls fn (a script function value) with args converted from C++; rval gets the result.
template <class... A>
bool CallValue(JSContext* cx, JS::HandleValue thisv, JS::HandleValue fn, JS::MutableHandleValue rval,
               const A&... args) {
    JS::RootedValueVector argv(cx);
    if (!argv.resize(sizeof...(A))) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    std::size_t i = 0;
    bool ok = true;
    ((ok = ok && Convert<std::decay_t<A>>::ToJs(cx, args, argv[i++])), ...);
    (void)i;
    CallScope scope(cx);
    return ok && JS::Call(cx, thisv, fn, JS::HandleValueArray(argv), rval);
}

// Converts a call result, reporting failures as uncaught errors.
template <class R> R TakeResult(JSContext* cx, bool ok, JS::HandleValue rval) {
    if (!ok) {
        ReportPending(cx);
        return R();
    }
    if constexpr (std::is_void_v<R>) {
        (void)rval;
        return;
    } else {
        R out{};
        if (!Convert<R>::FromJs(cx, rval, out)) {
            ReportPending(cx);
            return R();
        }
        return out;
    }
}

} // namespace detail

// ---- conversions ----

template <> struct Convert<bool> {
    static bool ToJs(JSContext*, bool v, JS::MutableHandleValue out) {
        out.setBoolean(v);
        return true;
    }
    static bool FromJs(JSContext*, JS::HandleValue v, bool& out) {
        out = JS::ToBoolean(v);
        return true;
    }
    static bool Is(JSContext*, JS::HandleValue v) { return v.isBoolean(); }
};

// Numbers: int32 by the script's ToInt32; 64-bit integers travel as doubles (exact to 2^53),
// saturating at their range; NaN reads as 0.
template <class T> struct Convert<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool ToJs(JSContext*, T v, JS::MutableHandleValue out) {
        if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
            if constexpr (std::is_signed_v<T>) {
                out.setInt32(static_cast<std::int32_t>(v));
            } else {
                out.setNumber(static_cast<std::uint32_t>(v));
            }
        } else {
            out.setNumber(static_cast<double>(v));
        }
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, T& out) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            return JS::ToInt32(cx, v, &out);
        } else {
            double d = 0;
            if (!JS::ToNumber(cx, v, &d)) {
                return false;
            }
            if constexpr (std::is_floating_point_v<T>) {
                out = static_cast<T>(d);
            } else if (std::isnan(d)) {
                out = 0;
            } else if (d <= static_cast<double>(std::numeric_limits<T>::min())) {
                out = std::numeric_limits<T>::min();
            } else if (d >= static_cast<double>(std::numeric_limits<T>::max())) {
                out = std::numeric_limits<T>::max();
            } else {
                out = static_cast<T>(d);
            }
            return true;
        }
    }
    static bool Is(JSContext*, JS::HandleValue v) { return v.isNumber(); }
};

// Enums travel as their underlying number.
template <class T> struct Convert<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static bool ToJs(JSContext* cx, T v, JS::MutableHandleValue out) {
        return Convert<U>::ToJs(cx, static_cast<U>(v), out);
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, T& out) {
        U u{};
        if (!Convert<U>::FromJs(cx, v, u)) {
            return false;
        }
        out = static_cast<T>(u);
        return true;
    }
    static bool Is(JSContext*, JS::HandleValue v) { return v.isNumber(); }
};

// Text as UTF-8; null and undefined arrive as the empty text.
template <> struct Convert<std::string> {
    static bool ToJs(JSContext* cx, const std::string& v, JS::MutableHandleValue out) {
        JSString* s = JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(v.data(), v.size()));
        if (s == nullptr) {
            return false;
        }
        out.setString(s);
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, std::string& out) {
        if (v.isNullOrUndefined()) {
            out.clear();
            return true;
        }
        JS::RootedString s(cx, JS::ToString(cx, v));
        if (!s) {
            return false;
        }
        JS::UniqueChars chars = JS_EncodeStringToUTF8(cx, s);
        if (!chars) {
            return false;
        }
        out.assign(chars.get());
        return true;
    }
    static bool Is(JSContext*, JS::HandleValue v) { return v.isString(); }
};

template <> struct Convert<Bytes> {
    static bool ToJs(JSContext* cx, const Bytes& v, JS::MutableHandleValue out) {
        JSObject* buffer = JS::NewArrayBuffer(cx, v.size());
        if (buffer == nullptr) {
            return false;
        }
        if (!v.empty()) {
            JS::AutoCheckCannotGC nogc;
            bool shared = false;
            std::memcpy(JS::GetArrayBufferData(buffer, &shared, nogc), v.data(), v.size());
        }
        out.setObject(*buffer);
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, Bytes& out) {
        out.clear();
        if (v.isNullOrUndefined()) {
            return true;
        }
        if (!v.isObject()) {
            return detail::Throw(cx, "expected an ArrayBuffer");
        }
        JSObject* obj = &v.toObject();
        JS::AutoCheckCannotGC nogc;
        bool shared = false;
        if (JS::IsArrayBufferObject(obj)) {
            const std::uint8_t* data = JS::GetArrayBufferData(obj, &shared, nogc);
            out.assign(data, data + JS::GetArrayBufferByteLength(obj));
            return true;
        }
        if (JS_IsArrayBufferViewObject(obj)) {
            auto* data = static_cast<const std::uint8_t*>(JS_GetArrayBufferViewData(obj, &shared, nogc));
            out.assign(data, data + JS_GetArrayBufferViewByteLength(obj));
            return true;
        }
        return detail::Throw(cx, "expected an ArrayBuffer");
    }
    static bool Is(JSContext*, JS::HandleValue v) {
        return v.isObject() &&
               (JS::IsArrayBufferObject(&v.toObject()) || JS_IsArrayBufferViewObject(&v.toObject()));
    }
};

// Arrays.
template <class T> struct Convert<std::vector<T>, std::enable_if_t<!std::is_same_v<T, std::uint8_t>>> {
    static bool ToJs(JSContext* cx, const std::vector<T>& v, JS::MutableHandleValue out) {
        JS::RootedObject array(cx, JS::NewArrayObject(cx, v.size()));
        if (!array) {
            return false;
        }
        JS::RootedValue item(cx);
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!Convert<T>::ToJs(cx, v[i], &item) ||
                !JS_SetElement(cx, array, static_cast<std::uint32_t>(i), item)) {
                return false;
            }
        }
        out.setObject(*array);
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, std::vector<T>& out) {
        out.clear();
        if (v.isNullOrUndefined()) {
            return true;
        }
        bool isArray = false;
        if (!JS::IsArrayObject(cx, v, &isArray)) {
            return false;
        }
        if (!isArray) {
            return detail::Throw(cx, "expected an array");
        }
        JS::RootedObject array(cx, &v.toObject());
        std::uint32_t length = 0;
        if (!JS::GetArrayLength(cx, array, &length)) {
            return false;
        }
        out.reserve(length);
        JS::RootedValue item(cx);
        for (std::uint32_t i = 0; i < length; ++i) {
            T value{};
            if (!JS_GetElement(cx, array, i, &item) || !Convert<T>::FromJs(cx, item, value)) {
                return false;
            }
            out.push_back(std::move(value));
        }
        return true;
    }
    static bool Is(JSContext* cx, JS::HandleValue v) {
        bool isArray = false;
        return v.isObject() && JS::IsArrayObject(cx, v, &isArray) && isArray;
    }
};

// Optional values: nothing crosses as null, and null or undefined come back as nothing.
template <class T> struct Convert<std::optional<T>> {
    static bool ToJs(JSContext* cx, const std::optional<T>& v, JS::MutableHandleValue out) {
        if (!v) {
            out.setNull();
            return true;
        }
        return Convert<T>::ToJs(cx, *v, out);
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, std::optional<T>& out) {
        out.reset();
        if (v.isNullOrUndefined()) {
            return true;
        }
        T value{};
        if (!Convert<T>::FromJs(cx, v, value)) {
            return false;
        }
        out = std::move(value);
        return true;
    }
    static bool Is(JSContext* cx, JS::HandleValue v) {
        return v.isNullOrUndefined() || Convert<T>::Is(cx, v);
    }
};

// Opaque script objects (null and undefined give an empty handle).
template <> struct Convert<Object> {
    static bool ToJs(JSContext* cx, const Object& v, JS::MutableHandleValue out) {
        if (!v.IsValid() || v.GetHandle()->GetCore() != detail::CoreOf(cx)) {
            out.setNull();
            return true;
        }
        out.setObject(*v.Raw());
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, Object& out) {
        if (v.isNullOrUndefined()) {
            out = Object();
            return true;
        }
        if (!v.isObject()) {
            return detail::Throw(cx, "expected an object");
        }
        out = Object(detail::MakeHandle(cx, &v.toObject()));
        return true;
    }
    static bool Is(JSContext*, JS::HandleValue v) { return v.isObjectOrNull(); }
};

// Script functions held by native code.
template <class S> struct Convert<Function<S>> {
    static bool ToJs(JSContext* cx, const Function<S>& v, JS::MutableHandleValue out) {
        if (!v.IsValid() || v.GetHandle()->GetCore() != detail::CoreOf(cx)) {
            out.setNull();
            return true;
        }
        out.setObject(*v.Raw());
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, Function<S>& out) {
        if (v.isNullOrUndefined()) {
            out = Function<S>();
            return true;
        }
        if (!v.isObject() || !JS::IsCallable(&v.toObject())) {
            return detail::Throw(cx, "expected a function");
        }
        out = Function<S>(detail::MakeHandle(cx, &v.toObject()));
        return true;
    }
    static bool Is(JSContext*, JS::HandleValue v) {
        return v.isNullOrUndefined() || (v.isObject() && JS::IsCallable(&v.toObject()));
    }
};

// std::function: a script function arrives as a Function<S>; a native callable goes out as a
// script function that calls it.
template <class R, class... A> struct Convert<std::function<R(A...)>> {
    using Fn = std::function<R(A...)>;
    static bool ToJs(JSContext* cx, const Fn& v, JS::MutableHandleValue out) {
        if (!v) {
            out.setNull();
            return true;
        }
        if (const auto* script = v.template target<Function<R(A...)>>()) {
            return Convert<Function<R(A...)>>::ToJs(cx, *script, out);
        }
        auto invoker = std::make_shared<detail::Invoker>();
        invoker->name = "native callback";
        invoker->overloads.push_back(
            {sizeof...(A), sizeof...(A), nullptr, [v](JSContext* c, const JS::CallArgs& args) {
                 return CallNative(c, args, v, std::index_sequence_for<A...>{});
             }});
        JSObject* fn = detail::NewOwnedFunction(cx, std::move(invoker));
        if (fn == nullptr) {
            return false;
        }
        out.setObject(*fn);
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, Fn& out) {
        Function<R(A...)> script;
        if (!Convert<Function<R(A...)>>::FromJs(cx, v, script)) {
            return false;
        }
        out = script ? Fn(script) : Fn();
        return true;
    }
    static bool Is(JSContext* cx, JS::HandleValue v) { return Convert<Function<R(A...)>>::Is(cx, v); }

private:
    template <std::size_t... I>
    static bool CallNative(JSContext* cx, const JS::CallArgs& args, const Fn& fn, std::index_sequence<I...>) {
        std::tuple<std::decay_t<A>...> values;
        bool ok = true;
        ((ok = ok && Convert<std::decay_t<A>>::FromJs(cx, args.get(I), std::get<I>(values))), ...);
        if (!ok) {
            return false;
        }
        try {
            if constexpr (std::is_void_v<R>) {
                fn(std::get<I>(values)...);
                args.rval().setUndefined();
                return true;
            } else {
                return Convert<std::decay_t<R>>::ToJs(cx, fn(std::get<I>(values)...), args.rval());
            }
        } catch (...) {
            return detail::ThrowCurrentException(cx);
        }
    }
};

// Bound native objects by pointer: not owned (the caller keeps it alive), except that engine
// objects are kept alive by the script side until the release check drops them. An object of a
// derived class is taken where its base is asked for.
template <class T> struct Convert<T*, std::enable_if_t<detail::kIsNativeClass<T>>> {
    using Plain = std::remove_const_t<T>;
    static bool ToJs(JSContext* cx, T* v, JS::MutableHandleValue out) {
        if (v == nullptr) {
            out.setNull();
            return true;
        }
        const detail::ClassInfo* info = detail::ClassFor<Plain>(cx);
        return info != nullptr && detail::WrapNative(cx, info, const_cast<Plain*>(v), nullptr, out);
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, T*& out) {
        const detail::ClassInfo* info = detail::ClassFor<Plain>(cx);
        void* ptr = nullptr;
        if (info == nullptr || !detail::UnwrapNative(cx, v, info, ptr)) {
            return false;
        }
        out = static_cast<Plain*>(ptr);
        return true;
    }
    static bool Is(JSContext*, JS::HandleValue v) {
        return detail::IsNative(v, detail::FindClass(std::type_index(typeid(Plain))));
    }
};

// Bound native objects by shared ownership: the script side keeps them alive while it holds them.
template <class T> struct Convert<std::shared_ptr<T>, std::enable_if_t<detail::kIsNativeClass<T>>> {
    using Plain = std::remove_const_t<T>;
    static bool ToJs(JSContext* cx, const std::shared_ptr<T>& v, JS::MutableHandleValue out) {
        if (!v) {
            out.setNull();
            return true;
        }
        const detail::ClassInfo* info = detail::ClassFor<Plain>(cx);
        return info != nullptr && detail::WrapNative(cx, info, const_cast<Plain*>(v.get()),
                                                     std::const_pointer_cast<Plain>(v), out);
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, std::shared_ptr<T>& out) {
        const detail::ClassInfo* info = detail::ClassFor<Plain>(cx);
        void* ptr = nullptr;
        std::shared_ptr<void> owner;
        if (info == nullptr || !detail::UnwrapNative(cx, v, info, ptr, &owner)) {
            return false;
        }
        out = ptr == nullptr ? nullptr : std::shared_ptr<T>(owner, static_cast<Plain*>(ptr));
        return true;
    }
    static bool Is(JSContext* cx, JS::HandleValue v) { return Convert<Plain*>::Is(cx, v); }
};

// Weak handles to engine objects: a wrapper whose object the release check let go arrives as an
// empty handle instead of an error, so scripts may test objects they still hold.
template <class T> struct Convert<engine::Ref<T>> {
    static bool ToJs(JSContext* cx, const engine::Ref<T>& v, JS::MutableHandleValue out) {
        return Convert<T*>::ToJs(cx, v.Get(), out);
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, engine::Ref<T>& out) {
        out.Reset();
        if (detail::IsReleasedNative(v)) {
            return true;
        }
        T* ptr = nullptr;
        if (!Convert<T*>::FromJs(cx, v, ptr)) {
            return false;
        }
        out = engine::Ref<T>(ptr);
        return true;
    }
    static bool Is(JSContext* cx, JS::HandleValue v) {
        return detail::IsReleasedNative(v) || Convert<T*>::Is(cx, v);
    }
};

// ---- template members ----

template <class T> T Object::Get(const std::string& name) const {
    if (!IsValid()) {
        return T{};
    }
    JSContext* cx = detail::ContextOf(handle_->GetCore());
    JS::RootedObject obj(cx, handle_->Get());
    JS::RootedValue v(cx);
    T out{};
    if (!JS_GetProperty(cx, obj, name.c_str(), &v) || !Convert<T>::FromJs(cx, v, out)) {
        detail::ReportPending(cx);
        return T{};
    }
    return out;
}

template <class T> bool Object::Set(const std::string& name, const T& value) const {
    if (!IsValid()) {
        return false;
    }
    JSContext* cx = detail::ContextOf(handle_->GetCore());
    JS::RootedObject obj(cx, handle_->Get());
    JS::RootedValue v(cx);
    if (!Convert<T>::ToJs(cx, value, &v) || !JS_SetProperty(cx, obj, name.c_str(), v)) {
        detail::ReportPending(cx);
        return false;
    }
    return true;
}

template <class R, class... A> R Object::Call(const std::string& name, const A&... args) const {
    if (!handle_) {
        return R();
    }
    if (!handle_->Alive()) {
        handle_->WarnDeadOnce();
        return R();
    }
    JSContext* cx = detail::ContextOf(handle_->GetCore());
    JS::RootedObject obj(cx, handle_->Get());
    JS::RootedValue thisv(cx, JS::ObjectValue(*obj));
    JS::RootedValue fn(cx);
    JS::RootedValue rval(cx);
    const bool ok =
        JS_GetProperty(cx, obj, name.c_str(), &fn) && detail::CallValue(cx, thisv, fn, &rval, args...);
    return detail::TakeResult<R>(cx, ok, rval);
}

template <class R, class... A> R Function<R(A...)>::Invoke(A... args) const {
    if (!handle_) {
        return R();
    }
    if (!handle_->Alive()) {
        handle_->WarnDeadOnce();
        return R();
    }
    JSContext* cx = detail::ContextOf(handle_->GetCore());
    JS::RootedValue fn(cx, JS::ObjectValue(*handle_->Get()));
    JS::RootedValue rval(cx);
    if (!detail::CallValue(cx, JS::UndefinedHandleValue, fn, &rval, args...)) {
        throw engine::ScriptError(detail::TakePendingError(cx));
    }
    if constexpr (std::is_void_v<R>) {
        return;
    } else {
        R out{};
        if (!Convert<R>::FromJs(cx, rval, out)) {
            throw engine::ScriptError(detail::TakePendingError(cx));
        }
        return out;
    }
}

template <class R, class... A> R Function<R(A...)>::operator()(A... args) const {
    if (!handle_) {
        return R();
    }
    if (!handle_->Alive()) {
        handle_->WarnDeadOnce();
        return R();
    }
    JSContext* cx = detail::ContextOf(handle_->GetCore());
    JS::RootedValue fn(cx, JS::ObjectValue(*handle_->Get()));
    JS::RootedValue rval(cx);
    const bool ok = detail::CallValue(cx, JS::UndefinedHandleValue, fn, &rval, args...);
    return detail::TakeResult<R>(cx, ok, rval);
}

} // namespace script
