#pragma once
// Internals of the bridge that its templates need: rooted handles, native wrappers and callables.
// Not for callers; use value.h, binding.h and runtime.h.

#include <jsapi.h>
#include <jsfriendapi.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {
class Object;
}

namespace script::detail {

class Core;
struct ClassInfo;

// The core of the runtime whose context cx is, or nullptr.
Core* CoreOf(JSContext* cx);
JSContext* ContextOf(Core* core);

// A script object held by native code: rooted and tagged with its runtime while that lives.
class Handle {
public:
    Handle(Core* core, JSObject* obj);
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool Alive() const { return core_ != nullptr; }
    Core* GetCore() const { return core_; }
    JSObject* Get() const { return root_ ? root_->get() : nullptr; }
    // Logs one warning for the first call made after the runtime went away.
    void WarnDeadOnce();
    // Drops the root; called by the runtime when it is disposed.
    void Detach();

private:
    Core* core_;
    std::optional<JS::PersistentRootedObject> root_;
    bool warned_ = false;
};

// Makes a handle for obj in cx's runtime (nullptr for a null obj).
std::shared_ptr<Handle> MakeHandle(JSContext* cx, JSObject* obj);

// Marks a call from native code into scripts: while one is on the stack the runtime is not
// disposed, and the outermost one is what the watchdog times.
class CallScope {
public:
    explicit CallScope(JSContext* cx);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    Core* core_;
};

// Reports the pending exception of cx as an uncaught error ("message\nstack" to the handler).
void ReportPending(JSContext* cx);
// Clears the pending exception of cx and returns its "message\nstack" text.
std::string TakePendingError(JSContext* cx);
// Throws a TypeError with text into cx; returns false for convenience.
bool Throw(JSContext* cx, const std::string& text);
// Turns the current C++ exception into a script exception; call from a catch block.
bool ThrowCurrentException(JSContext* cx);

// One callable seen from scripts: a set of overloads told apart by arity and argument types.
struct Invoker {
    struct Overload {
        unsigned arity = 0;
        unsigned minArity = 0; // fewer arguments than arity when the last ones have defaults
        std::function<bool(JSContext*, const JS::CallArgs&)> matches;
        std::function<bool(JSContext*, const JS::CallArgs&)> call;
    };
    std::string name;
    std::vector<Overload> overloads;
};
// Runs the overload that fits args: one whose arity range holds the argument count, the first
// whose argument types fit when several do.
bool Dispatch(JSContext* cx, const Invoker& invoker, const JS::CallArgs& args);
// A script function backed by invoker, which the function keeps alive.
JSObject* NewOwnedFunction(JSContext* cx, std::shared_ptr<Invoker> invoker);

// The registered class of a C++ type, or nullptr.
const ClassInfo* FindClass(std::type_index type);
const std::string& ClassName(const ClassInfo* info);
// The script object for a native object of info's class (or one derived from it), made on first
// use and reused while it lives. A polymorphic object is wrapped as the most derived bound class
// of its runtime type and known by its whole object's address, whichever base it arrived as.
bool WrapNative(JSContext* cx, const ClassInfo* info, void* ptr, std::shared_ptr<void> owner,
                JS::MutableHandleValue out);
// The native object behind v as a pointer to info's class, when v wraps an object of that class
// or of one derived from it (null and undefined give nullptr); throws a TypeError and returns
// false otherwise.
bool UnwrapNative(JSContext* cx, JS::HandleValue v, const ClassInfo* info, void*& ptr,
                  std::shared_ptr<void>* owner = nullptr);
// Whether v is null, undefined or a live wrapper of info's class or of one derived from it.
bool IsNative(JS::HandleValue v, const ClassInfo* info);
// Whether v wraps a native object that the release check let go.
bool IsReleasedNative(JS::HandleValue v);

// Text of a script value (ToString), empty when the conversion throws.
std::string ToText(JSContext* cx, JS::HandleValue v);

} // namespace script::detail
