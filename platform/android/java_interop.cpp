/*
 * Runs the untyped half of Java calls by name: it finds the registered implementation of a class,
 * hands it the arguments as JavaValue variants and returns its answer as another variant. The
 * templates in the header convert C++ arguments before these functions run and check the result
 * type afterwards. Failed lookups and wrong result types become JavaError.
 */
#include "platform/android/java_interop.h"

#include <utility>

#include "platform/android/native_class.h"

namespace android {

std::string_view JavaTypeName(JavaType type) {
    switch (type) {
    case JavaType::Void:
        return "void";
    case JavaType::String:
        return "String";
    case JavaType::Boolean:
        return "boolean";
    case JavaType::Int:
        return "int";
    case JavaType::Long:
        return "long";
    case JavaType::StringArray:
        return "String[]";
    case JavaType::Object:
        return "Object";
    }
    // Reached only by a value outside the enum, since the switch covers every enumerator.
    return "?";
}

const std::string& JavaObject::ClassName() const {
    static const auto* empty = new std::string; // immortal, like the registry
    return state_ ? state_->className : *empty;
}

// Null handles share one empty pointer, leaked on purpose so that the returned reference stays
// valid during exit.
const std::shared_ptr<void>& JavaObject::Native() const {
    static const auto* none = new std::shared_ptr<void>;
    return state_ ? state_->native : *none;
}

// The handle is non-null even when the native part is empty. Equality compares the shared state,
// so two Wrap calls with equal contents give different objects.
JavaObject JavaObject::Wrap(std::string className, std::shared_ptr<void> native) {
    JavaObject object;
    object.state_ = std::make_shared<const State>(State{std::move(className), std::move(native)});
    return object;
}

// The cases are positions in the JavaValue variant, so reordering its alternatives means
// renumbering them here. Null is index 0 and counts as String, while an object is index 6 and
// takes the default.
JavaType TypeOf(const JavaValue& value) {
    switch (value.index()) {
    case 0:
    case 1:
        return JavaType::String;
    case 2:
        return JavaType::Int;
    case 3:
        return JavaType::Long;
    case 4:
        return JavaType::Boolean;
    case 5:
        return JavaType::StringArray;
    default:
        return JavaType::Object;
    }
}

std::vector<JavaType> TypesOf(const std::vector<JavaValue>& args) {
    std::vector<JavaType> types;
    types.reserve(args.size());
    for (const JavaValue& arg : args) {
        types.push_back(TypeOf(arg));
    }
    return types;
}

std::string SignatureText(std::string_view method, const std::vector<JavaType>& parameters, JavaType result) {
    std::string text(JavaTypeName(result));
    text += ' ';
    text += method;
    text += '(';
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += JavaTypeName(parameters[i]);
    }
    text += ')';
    return text;
}

namespace java_detail {

void ThrowWrongResult(std::string_view what, const JavaValue& value, JavaType expected) {
    throw JavaError(std::string(what) + " gave a " + std::string(JavaTypeName(TypeOf(value))) + " where a " +
                    std::string(JavaTypeName(expected)) + " was expected");
}

JavaObject Construct(const std::string& className, std::vector<JavaValue> args) {
    const std::shared_ptr<NativeClass> impl = NativeClasses::Find(className);
    if (!impl) {
        throw JavaError("no Java class " + className);
    }
    return JavaObject::Wrap(className, impl->Construct(className, args));
}

JavaValue CallStatic(const std::string& className, const std::shared_ptr<NativeClass>& impl,
                     const std::string& method, std::vector<JavaValue> args, JavaType result) {
    JavaCall call{className, method, std::move(args), result};
    JavaValue answer = impl->CallStatic(call);
    // Whatever a void method returned is dropped, so callers see an empty value.
    if (result == JavaType::Void) {
        return std::monostate{};
    }
    return answer;
}

} // namespace java_detail

// The lookup uses name_ because className has been moved from by then; this relies on name_ being
// declared before impl_.
JavaClass::JavaClass(std::string className) : name_(std::move(className)), impl_(NativeClasses::Find(name_)) {
    if (!impl_) {
        throw JavaError("no Java class " + name_);
    }
}

JavaValue JavaClass::GetStaticValue(const std::string& field, JavaType type) const {
    return impl_->GetStatic(name_, field, type);
}

} // namespace android
