#pragma once
// The native side of the Java interop: the implementations that class names resolve to, the registry
// that holds them, and a table-driven implementation whose methods are keyed by their full signature.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/android/java_interop.h"

namespace android {

// One static method call as an implementation receives it.
struct JavaCall {
    std::string className;
    std::string method;
    std::vector<JavaValue> args;
    JavaType result = JavaType::Void;

    // "void logout(String, boolean)".
    std::string Signature() const { return SignatureText(method, TypesOf(args), result); }
};

// What a Java class name resolves to. Implementations must be thread-safe: any thread may call.
class NativeClass {
public:
    virtual ~NativeClass() = default;

    // Runs a static method and returns its result (monostate for void). Throws JavaError when the class
    // has no method of that name, parameter list and return type.
    virtual JavaValue CallStatic(const JavaCall& call) = 0;
    // Reads a static field; throws JavaError (the default: no fields).
    virtual JavaValue GetStatic(const std::string& className, const std::string& field, JavaType type);
    // Makes the native part of a new object; throws JavaError (the default: no constructor).
    virtual std::shared_ptr<void> Construct(const std::string& className, const std::vector<JavaValue>& args);
};

// The process-wide map from Java class names to implementations. Thread-safe. The engine's player
// class and the desktop native SDK are registered from the start.
class NativeClasses {
public:
    // Registers impl under className, replacing what was there.
    static void Register(const std::string& className, std::shared_ptr<NativeClass> impl);
    // The implementation of className; nullptr when none.
    static std::shared_ptr<NativeClass> Find(const std::string& className);
};

// A NativeClass built from tables: static methods by full signature, static fields and constructors.
// Unknown names and signatures throw JavaError listing what the class has.
class NativeClassTable : public NativeClass {
public:
    using Method = std::function<JavaValue(const std::vector<JavaValue>& args)>;
    using Field = std::function<JavaValue()>;
    using Constructor = std::function<std::shared_ptr<void>(const std::vector<JavaValue>& args)>;

    // Adds (or replaces) the static method name(parameters) returning result.
    void AddMethod(const std::string& name, std::vector<JavaType> parameters, JavaType result, Method method);
    // Adds (or replaces) the static field name of the given type, read through field.
    void AddField(const std::string& name, JavaType type, Field field);
    // Adds a constructor taking these parameter types.
    void AddConstructor(std::vector<JavaType> parameters, Constructor constructor);

    JavaValue CallStatic(const JavaCall& call) override;
    JavaValue GetStatic(const std::string& className, const std::string& field, JavaType type) override;
    std::shared_ptr<void> Construct(const std::string& className,
                                    const std::vector<JavaValue>& args) override;

private:
    struct Entry {
        std::vector<JavaType> parameters;
        JavaType result = JavaType::Void;
        Method method;
    };
    mutable std::mutex mutex_;
    std::multimap<std::string, Entry> methods_;
    std::map<std::string, std::pair<JavaType, Field>> fields_;
    std::vector<std::pair<std::vector<JavaType>, Constructor>> constructors_;
};

} // namespace android
