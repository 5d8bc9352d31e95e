/*
 * Resolves Java class names to native implementations and runs calls on them. A process-wide map
 * behind one mutex is filled with the built-in classes by the first registration or lookup. The
 * table-driven implementation compares the types of a call's arguments with the signatures it
 * stores. Each table has its own mutex, held just for the search: the matching callable is copied
 * out and run after the lock is released, so it may use the same table again without a deadlock.
 */
#include "platform/android/native_class.h"

#include <algorithm>
#include <utility>

#include "platform/android/desktop_native_sdk.h"
#include "platform/android/player_class.h"
#include "platform/engine/process_state.h"

namespace android {
namespace {

// The map shares ownership with whoever called Find, so an implementation in use outlives its
// replacement or a reset of the map.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<NativeClass>> classes;
    bool builtIns = false;
};

// Immortal: the SDK may still call through it while other statics are destroyed at exit.
Registry& TheRegistry() {
    static auto* registry = new Registry;
    return *registry;
}

// Called with the registry's lock held.
void EnsureBuiltIns(Registry& registry) {
    // The flag limits the fill to one per reset, so a built-in replaced through Register is not
    // put back by the next lookup. The makers below run under the registry's lock and must not
    // call Register or Find, because the mutex is not recursive.
    if (registry.builtIns) {
        return;
    }
    registry.builtIns = true;
    registry.classes[kPlayerClass] = MakePlayerClass();
    registry.classes[kNativeSdkBridgeClass] = DesktopNativeSdk::MakeClass();
}

std::string ListOf(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        // The separator is added once there is text before it: "a" and "b" give "a; b".
        text += text.empty() ? "" : "; ";
        text += item;
    }
    return text.empty() ? "none" : text;
}

} // namespace

JavaValue NativeClass::GetStatic(const std::string& className, const std::string& field, JavaType) {
    throw JavaError("Java class " + className + " has no static field " + field);
}

std::shared_ptr<void> NativeClass::Construct(const std::string& className, const std::vector<JavaValue>&) {
    throw JavaError("Java class " + className + " has no constructor");
}

void NativeClasses::Register(const std::string& className, std::shared_ptr<NativeClass> impl) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // The built-ins go in first so that this registration wins. Filled in later, they would
    // overwrite an implementation registered under one of their names.
    EnsureBuiltIns(registry);
    registry.classes[className] = std::move(impl);
}

std::shared_ptr<NativeClass> NativeClasses::Find(const std::string& className) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    EnsureBuiltIns(registry);
    const auto it = registry.classes.find(className);
    return it == registry.classes.end() ? nullptr : it->second;
}

// Clearing the flag together with the map makes the next Register or Find add new built-ins. Other
// classes stay unknown until they are registered again.
NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.classes.clear();
    registry.builtIns = false;
})

void NativeClassTable::AddMethod(const std::string& name, std::vector<JavaType> parameters, JavaType result,
                                 Method method) {
    std::lock_guard lock(mutex_);
    auto [first, last] = methods_.equal_range(name);
    // Overloads share a name in the multimap and are told apart by parameters alone. Adding the
    // same parameters with another result type therefore replaces the entry instead of adding a
    // second one.
    for (auto it = first; it != last; ++it) {
        if (it->second.parameters == parameters) {
            it->second = Entry{std::move(parameters), result, std::move(method)};
            return;
        }
    }
    methods_.emplace(name, Entry{std::move(parameters), result, std::move(method)});
}

void NativeClassTable::AddField(const std::string& name, JavaType type, Field field) {
    std::lock_guard lock(mutex_);
    fields_[name] = {type, std::move(field)};
}

void NativeClassTable::AddConstructor(std::vector<JavaType> parameters, Constructor constructor) {
    std::lock_guard lock(mutex_);
    // Nothing is replaced here. Construct takes the first match, so of two constructors with equal
    // parameters the earlier one is used.
    constructors_.emplace_back(std::move(parameters), std::move(constructor));
}

JavaValue NativeClassTable::CallStatic(const JavaCall& call) {
    const std::vector<JavaType> types = TypesOf(call.args);
    Method method;
    std::vector<std::string> overloads;
    {
        std::lock_guard lock(mutex_);
        auto [first, last] = methods_.equal_range(call.method);
        if (first == last) {
            throw JavaError("Java class " + call.className + " has no static method " + call.method);
        }
        for (auto it = first; it != last; ++it) {
            // The match is exact, result type included: a method stored as returning void is not
            // found by a call that expects a String, and shows up in the error's list instead.
            if (it->second.parameters == types && it->second.result == call.result) {
                method = it->second.method;
                break;
            }
            overloads.push_back(SignatureText(call.method, it->second.parameters, it->second.result));
        }
    }
    // An entry registered with an empty callable also ends here, as a JavaError, rather than
    // failing in the call below.
    if (!method) {
        throw JavaError("Java class " + call.className + " has no static method " + call.Signature() +
                        " (it has " + ListOf(overloads) + ")");
    }
    return method(call.args);
}

JavaValue NativeClassTable::GetStatic(const std::string& className, const std::string& field, JavaType type) {
    Field read;
    {
        std::lock_guard lock(mutex_);
        const auto it = fields_.find(field);
        // A field that exists with another type is reported in the same way as a missing one.
        if (it == fields_.end() || it->second.first != type) {
            throw JavaError("Java class " + className + " has no static field " +
                            std::string(JavaTypeName(type)) + " " + field);
        }
        read = it->second.second;
    }
    return read();
}

std::shared_ptr<void> NativeClassTable::Construct(const std::string& className,
                                                  const std::vector<JavaValue>& args) {
    const std::vector<JavaType> types = TypesOf(args);
    Constructor make;
    std::vector<std::string> forms;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [parameters, constructor] : constructors_) {
            if (parameters == types) {
                make = constructor;
                break;
            }
            // With a Void result the signature text starts with "void ", five characters that a
            // constructor does not have: "void Foo(String)" becomes "Foo(String)".
            forms.push_back(SignatureText(className, parameters, JavaType::Void).substr(5));
        }
    }
    if (!make) {
        throw JavaError("Java class " + className + " has no constructor " +
                        SignatureText(className, types, JavaType::Void).substr(5) + " (it has " +
                        ListOf(forms) + ")");
    }
    return make(args);
}

} // namespace android
