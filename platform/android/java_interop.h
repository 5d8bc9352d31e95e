#pragma once
// Calls into Java by name: read a static field of a class, construct an object, call a static method
// with text, int, long, boolean and String[] arguments and a void, String, boolean or int result. A
// class name resolves to a native implementation registered in NativeClasses (native_class.h); an
// unknown class, method, field or signature throws android::JavaError.
//
//     android::JavaClass player(android::kPlayerClass);
//     auto activity = player.GetStatic<android::JavaObject>("currentActivity");
//     android::JavaObject bridge = android::JavaObject::New("com.example.Bridge", activity);
//     bridge.CallStatic("logout", std::string("Dummy"), true);
//     std::string id = bridge.CallStatic<std::string>("getDeviceUdid");

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/errors.h"

namespace android {

// The Java class name of the native SDK bridge the Android client calls.
inline constexpr const char* kNativeSdkBridgeClass = "com.corvantix.qov.bridge.NativeSdkBridge";

class NativeClass;

// A failed Java call: no such class, method, field, constructor or signature, or a result of the wrong
// type.
class JavaError : public engine::InvalidOperationError {
public:
    using engine::InvalidOperationError::InvalidOperationError;
};

// The Java types the interop passes and returns.
enum class JavaType { Void, String, Boolean, Int, Long, StringArray, Object };

// The Java spelling of a type ("void", "String", "boolean", "int", "long", "String[]", "Object").
std::string_view JavaTypeName(JavaType type);

// A Java object: its class name and the native part its class made. Copies share the object; a
// default-constructed handle is Java null.
class JavaObject {
public:
    JavaObject() = default;

    // Constructs an object of className with the given arguments (see CallStatic for the argument
    // types). Throws JavaError when the class is unknown or has no constructor for these arguments.
    template <class... A> static JavaObject New(const std::string& className, const A&... args);

    bool IsNull() const { return !state_; }
    // The object's class name; empty for null.
    const std::string& ClassName() const;
    // The native part, for the class's own implementation; nullptr for null.
    const std::shared_ptr<void>& Native() const;

    // Calls a static method of the object's class. Throws JavaError on a null object.
    template <class R = void, class... A> R CallStatic(const std::string& method, const A&... args) const;

    // Same object.
    friend bool operator==(const JavaObject& a, const JavaObject& b) { return a.state_ == b.state_; }

    // Makes a handle; for native class implementations.
    static JavaObject Wrap(std::string className, std::shared_ptr<void> native);

private:
    struct State {
        std::string className;
        std::shared_ptr<void> native;
    };
    std::shared_ptr<const State> state_;
};

// One argument or result: null (a null String), String, int, long, boolean, String[] or an object.
using JavaValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, bool,
                               std::vector<std::string>, JavaObject>;

// The Java type of a value: null counts as String, an empty result of a void method as Void.
JavaType TypeOf(const JavaValue& value);
// "void name(String, boolean)": the Java form of a method signature.
std::string SignatureText(std::string_view method, const std::vector<JavaType>& parameters, JavaType result);
// The parameter types of an argument list.
std::vector<JavaType> TypesOf(const std::vector<JavaValue>& args);

namespace java_detail {
template <class T> inline constexpr bool kUnsupported = false;

// One C++ argument as a Java value: texts give String, nullptr a null String, bool boolean, int32 int,
// int64 long, a text vector String[] and a JavaObject an object.
template <class T> JavaValue ToJava(const T& value) {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, JavaValue>) {
        return value;
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return std::monostate{};
    } else if constexpr (std::is_same_v<U, bool>) {
        return value;
    } else if constexpr (std::is_same_v<U, std::int32_t>) {
        return value;
    } else if constexpr (std::is_same_v<U, std::int64_t>) {
        return value;
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<U, std::vector<std::string>>) {
        return value;
    } else if constexpr (std::is_same_v<U, JavaObject>) {
        return value;
    } else {
        static_assert(kUnsupported<U>, "no Java type for this argument");
    }
}

template <class R> constexpr JavaType ResultType() {
    if constexpr (std::is_void_v<R>) {
        return JavaType::Void;
    } else if constexpr (std::is_same_v<R, std::string>) {
        return JavaType::String;
    } else if constexpr (std::is_same_v<R, bool>) {
        return JavaType::Boolean;
    } else if constexpr (std::is_same_v<R, std::int32_t>) {
        return JavaType::Int;
    } else if constexpr (std::is_same_v<R, std::int64_t>) {
        return JavaType::Long;
    } else if constexpr (std::is_same_v<R, std::vector<std::string>>) {
        return JavaType::StringArray;
    } else if constexpr (std::is_same_v<R, JavaObject>) {
        return JavaType::Object;
    } else {
        static_assert(kUnsupported<R>, "no Java type for this result");
    }
}

// Throws JavaError naming what when value does not hold a T (a null is accepted as "" or a null
// object).
[[noreturn]] void ThrowWrongResult(std::string_view what, const JavaValue& value, JavaType expected);

template <class R> R FromJava(const JavaValue& value, std::string_view what) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else {
        if (std::holds_alternative<std::monostate>(value)) {
            if constexpr (std::is_same_v<R, std::string> || std::is_same_v<R, JavaObject>) {
                return R{};
            }
        }
        if (const R* held = std::get_if<R>(&value)) {
            return *held;
        }
        ThrowWrongResult(what, value, ResultType<R>());
    }
}

JavaObject Construct(const std::string& className, std::vector<JavaValue> args);
JavaValue CallStatic(const std::string& className, const std::shared_ptr<NativeClass>& impl,
                     const std::string& method, std::vector<JavaValue> args, JavaType result);
} // namespace java_detail

// A Java class reached by name.
class JavaClass {
public:
    // Resolves className. Throws JavaError when no native implementation is registered under it.
    explicit JavaClass(std::string className);

    // The Java class name.
    const std::string& Name() const { return name_; }

    // Reads a static field as R (std::string, bool, int32, int64 or JavaObject). Throws JavaError when
    // the class has no such field of that type.
    template <class R> R GetStatic(const std::string& field) const {
        return java_detail::FromJava<R>(GetStaticValue(field, java_detail::ResultType<R>()),
                                        name_ + "." + field);
    }

    // Calls a static method; the Java parameter types follow from the arguments and the return type
    // from R (void, std::string, bool or int32). Runs on the calling thread. Throws JavaError when the
    // class has no method of that name and signature; the method's own failures pass through.
    template <class R = void, class... A> R CallStatic(const std::string& method, const A&... args) const {
        std::vector<JavaValue> values;
        values.reserve(sizeof...(A));
        (values.push_back(java_detail::ToJava(args)), ...);
        JavaValue result =
            java_detail::CallStatic(name_, impl_, method, std::move(values), java_detail::ResultType<R>());
        return java_detail::FromJava<R>(result, name_ + "." + method);
    }

    // Untyped forms of the above.
    JavaValue GetStaticValue(const std::string& field, JavaType type) const;
    JavaValue CallStaticValue(const std::string& method, std::vector<JavaValue> args, JavaType result) const {
        return java_detail::CallStatic(name_, impl_, method, std::move(args), result);
    }

private:
    std::string name_;
    std::shared_ptr<NativeClass> impl_;
};

template <class... A> JavaObject JavaObject::New(const std::string& className, const A&... args) {
    std::vector<JavaValue> values;
    values.reserve(sizeof...(A));
    (values.push_back(java_detail::ToJava(args)), ...);
    return java_detail::Construct(className, std::move(values));
}

template <class R, class... A> R JavaObject::CallStatic(const std::string& method, const A&... args) const {
    if (IsNull()) {
        throw JavaError("static method " + method + " called through a null Java object");
    }
    return JavaClass(ClassName()).CallStatic<R>(method, args...);
}

} // namespace android
