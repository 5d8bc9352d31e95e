#pragma once
// The script-engine service of the host: found under IJsEngine.

#include <cstdint>
#include <string>

#include "framework/host/imirel_module.h"
#include "platform/script/runtime.h"

namespace NibGame {
class MirelNib;
}

namespace MirelFramework {

namespace Js {
class JavaScriptLoader;
}

// Owns the script runtime: creates it on InitEnv, ticks it every frame, disposes it on PurgeEnv.
class IJsEngine : public virtual IMirelModule {
public:
    // The script runtime, or nullptr.
    virtual script::Runtime* JsEnv() const = 0;
    // The loader chain of the current (or last) runtime; nullptr before the first InitEnv.
    virtual Js::JavaScriptLoader* Loader() const = 0;
    // Debugger port read by InitEnv; -1 for no debugger.
    virtual std::int32_t DebugPort() const = 0;
    virtual void SetDebugPort(std::int32_t port) = 0;
    // Whether InitEnv blocks until a debugger attaches.
    virtual bool IsWaitDebugger() const = 0;
    virtual void SetIsWaitDebugger(bool wait) = 0;
    // True from the start of InitEnv until PurgeEnv.
    virtual bool IsInitialized() const = 0;

    // Runs code in the runtime; chunkName names it in error reports. Asserts when not initialised.
    virtual void Eval(const std::string& chunk, const std::string& chunkName) = 0;
    // Runs code and converts its value to T (a typed callable, for instance); T's default when not
    // initialised (asserted) or when the code threw (reported).
    template <class T> T Eval(const std::string& chunk, const std::string& chunkName) {
        if (!RequireInitialized()) {
            return T{};
        }
        return JsEnv()->Eval<T>(chunk, chunkName);
    }

    // Creates the runtime with a new loader chain; does nothing when initialised.
    virtual void InitEnv() = 0;
    // Disposes the runtime and clears IsInitialized; the loader chain stays until the next InitEnv.
    // Asked for while a call into the runtime's scripts is on the stack, it happens at the start of
    // the next frame and the caller's call returns normally.
    virtual void PurgeEnv() = 0;
    virtual void RequestMinorGC() = 0;
    virtual void RequestFullGC() = 0;
    // The runtime's idle-time collection answer; false without a runtime.
    virtual bool IdleNotificationDeadline(double DeadlineInSeconds) = 0;

    // Loads moduleName, calls its "main" export with the application context and returns the
    // script entry object (empty on failure). A template so that the context's type need only be
    // complete where the application calls it.
    template <class Context = NibGame::MirelNib>
    script::Object ExecuteModule(const std::string& moduleName, Context* mirelNib) {
        auto main = LoadModule<script::Function<script::Object(Context*)>>(moduleName, "main");
        return main ? main(mirelNib) : script::Object();
    }
    // The export "main" of moduleName converted to T; entry is not consulted.
    template <class T> T LoadModule(const std::string& moduleName, const std::string& entry) {
        (void)entry;
        if (!RequireInitialized()) {
            return T{};
        }
        return JsEnv()->ModuleExport<T>(moduleName, "main");
    }

    // True with a runtime; otherwise logs the assertion "[<module name>] is not initialized !".
    virtual bool RequireInitialized() const = 0;
};

} // namespace MirelFramework
