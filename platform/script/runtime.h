#pragma once
// The script runtime: one SpiderMonkey context with one global, ES modules read through a loader,
// the bound native classes, the job queue run once per frame, and the table of native objects
// held by scripts. Main thread only; one live runtime per thread (the engine allows one context
// per thread). Disposed explicitly; script objects and functions that outlive it become inert.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/script/loader.h"
#include "platform/script/value.h"

namespace script {

// Options read once at creation.
struct RuntimeOptions {
    static constexpr std::uint64_t kDefaultHeapBudgetBytes = std::uint64_t{1} << 30; // 1 GiB

    // Loopback port of the debugger; -1 for none.
    int debugPort = -1;
    // Block creation until a debugger client has attached (only with a port).
    bool waitForDebugger = false;
    // The script heap's budget: the collected heap plus the memory script objects hold outside it
    // (array-buffer contents, typed arrays). Past it a script call runs out of memory.
    std::uint64_t heapBudgetBytes = kDefaultHeapBudgetBytes;
    // Share of the budget past which the low-memory handler is called.
    double lowMemoryFraction = 0.8;
};

// Heap figures for the performance overlay.
struct HeapStats {
    std::uint64_t bytes = 0;   // bytes held by the collected heap
    std::uint64_t gcCount = 0; // collections so far (major and minor)
    std::uint64_t majorGcCount = 0;
    std::uint64_t minorGcCount = 0;
};

// Called once when the script heap passes the low-memory share of its budget.
using LowMemoryHandler = std::function<void()>;

// Receives every uncaught script error as "message\nstack".
using ErrorHandler = std::function<void(const std::string& messageAndStack)>;

class Runtime {
public:
    // Throws engine::InvalidOperationError when another runtime lives on this thread.
    explicit Runtime(std::shared_ptr<ILoader> loader, RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Destroys the context; handles, functions and wrappers made by it turn inert. Idempotent.
    void Dispose();
    bool IsDisposed() const { return core_ == nullptr; }

    // Installs the uncaught-error handler (none: errors go to the engine log).
    void SetErrorHandler(ErrorHandler handler);
    // Installs the low-memory handler; it runs in Tick, outside script calls.
    void SetLowMemoryHandler(LowMemoryHandler handler);

    // Whether a call into this runtime's scripts is on the stack (the runtime must not be disposed
    // then).
    bool InScriptCall() const;

    // Runs code as a classic script named chunkName; false when it threw (reported).
    bool Eval(std::string_view code, std::string_view chunkName);
    // Runs code and converts its completion value to T (T's default on failure).
    template <class T> T Eval(std::string_view code, std::string_view chunkName);

    // Loads, links and evaluates the module at path (once per runtime); its namespace object,
    // or an empty Object when it failed (reported).
    Object LoadModule(const std::string& path);
    // The export name of the module at path converted to T (T's default on failure).
    template <class T> T ModuleExport(const std::string& path, const std::string& name);

    // The global object.
    Object Global() const;

    // Per-frame work: runs the job queue (promise continuations), reports rejected promises
    // that nobody handled, serves the debugger, checks the heap against its budget.
    void Tick();

    // Checks the next `step` entries of the native-object table (wrapping around after the last
    // entry checked) and releases those holding a destroyed engine object or a component of a
    // destroyed scene object.
    void CheckNativeObjects(int step);
    // Entries of the native-object table.
    std::size_t NativeObjectCount() const;

    void RequestMinorGC();
    void RequestFullGC();
    // The engine has no idle-time collection with a deadline: always false.
    bool IdleNotificationDeadline(double deadlineSeconds);
    HeapStats GetHeapStats() const;

    // Whether a debugger client is attached.
    bool IsDebuggerAttached() const;
    // The bound debugger port, or -1 (the port given, or the one chosen for port 0).
    int DebuggerPort() const;

    // The raw context, for benchmarks and the bridge's own code.
    JSContext* Context() const;

private:
    bool EvalValue(std::string_view code, std::string_view chunkName, JS::MutableHandleValue out);

    detail::Core* core_ = nullptr;
};

template <class T> T Runtime::Eval(std::string_view code, std::string_view chunkName) {
    if (core_ == nullptr) {
        return T{};
    }
    JSContext* cx = Context();
    JS::RootedValue v(cx);
    if (!EvalValue(code, chunkName, &v)) {
        return T{};
    }
    T out{};
    if (!Convert<T>::FromJs(cx, v, out)) {
        detail::ReportPending(cx);
        return T{};
    }
    return out;
}

template <class T> T Runtime::ModuleExport(const std::string& path, const std::string& name) {
    Object ns = LoadModule(path);
    if (!ns) {
        return T{};
    }
    return ns.Get<T>(name);
}

} // namespace script
