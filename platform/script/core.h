#pragma once
// The runtime's state behind script::Runtime; shared by the bridge's own sources only.

#include <js/Modules.h>
#include <js/Promise.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/script/binding.h"
#include "platform/script/call_watch.h"
#include "platform/script/loader.h"
#include "platform/script/repeat_folder.h"
#include "platform/script/runtime.h"

namespace script::detail {

class Debugger;
class Core;

// One native object held by scripts: the wrapper's reserved slot points here.
struct Entry {
    Core* core = nullptr;
    void* ptr = nullptr;         // to an object of cls
    const void* key = nullptr;   // identity: the whole object's address for polymorphic classes
    std::shared_ptr<void> owner; // keeps the native object alive while held
    const ClassInfo* cls = nullptr;
    engine::Object* engineObject = nullptr; // for the release check
    JS::Heap<JSObject*> wrapper;            // weak: cleared when the wrapper is collected
    std::size_t tableIndex = 0;
    bool released = false;
};

// One compiled module of the registry.
struct ModuleRecord {
    std::unique_ptr<JS::PersistentRootedObject> record;
    std::unique_ptr<JS::PersistentRootedObject> promise; // evaluation promise (top-level await)
    std::vector<std::string> deps;
    bool evaluated = false;
};

// Runs the engine's job-queue error reports in our global. The engine's base has no virtual
// destructor; the preparer is never deleted through it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
struct Preparer final : js::ScriptEnvironmentPreparer {
    Core* core = nullptr;
    void invoke(JS::HandleObject global, Closure& closure) override;
};
#pragma GCC diagnostic pop

class Core {
public:
    Core(std::shared_ptr<ILoader> loaderIn, const RuntimeOptions& options);
    ~Core();

    // Uncaught errors: to the debugger client and the handler (or the log); a burst of the same
    // text within a second is reported once and counted.
    void Report(const std::string& text);

    // Interrupts (interrupts.cpp): registers the callback and this thread's watch.
    void InstallInterrupts();
    // Reports a termination nobody reported: the job queue drops the jobs it ends silently.
    void ReportLeftTermination();
    // The engine's interrupt: false ends the running call with an uncatchable termination, whose
    // reason is left in `termination` for the report.
    bool OnInterrupt();

    // The heap budget (heap_budget.cpp).
    void InstallHeapBudget(const RuntimeOptions& options);
    // The collected heap plus the memory its objects hold outside it. Not during a collection.
    std::uint64_t HeapBytes();
    // Mid-call check after a collection: false when the heap stays over budget after a full one.
    bool CheckBudget();
    // Per-frame check: calls the low-memory handler once past its share; reports an out-of-memory
    // that a script caught.
    void CheckHeapAtTick();
    // "out of memory: ..." naming the heap's size and the budget.
    std::string OutOfMemoryText();

    // Modules (modules.cpp).
    Object LoadModule(const std::string& path);
    JSObject* Resolve(const std::string& referrer, const std::string& specifier);
    void DropWithImporters(const std::string& path);
    JSObject* CommonJsExports(const std::string& path);

    // Native objects (natives.cpp).
    JSObject* ProtoFor(const ClassInfo* info);
    void DefineBindings();
    void Forget(Entry* entry);
    void Release(Entry* entry);
    void CheckNativeObjects(int step);
    void FlushGraveyard();

    // Rejected promises without handlers, reported at the end of the tick.
    void FlushRejections();

    JSContext* cx = nullptr;
    std::shared_ptr<ILoader> loader;
    ErrorHandler errorHandler;
    Preparer preparer;
    std::optional<JS::PersistentRootedObject> global;
    std::optional<JS::PersistentRootedObject> cjsCache;
    std::optional<JSAutoRealm> realm;
    std::unordered_set<Handle*> handles;
    std::unordered_map<const void*, Entry*> identity;
    std::unordered_set<Entry*> entries;
    std::vector<Entry*> table;
    std::size_t cursor = 0;
    std::vector<std::shared_ptr<void>> graveyard; // owners of collected wrappers, dropped outside GC
    // The prototype and constructor of a bound class in this runtime.
    struct ClassObjects {
        ClassObjects(JSContext* cx, JSObject* protoIn, JSObject* ctorIn)
            : proto(cx, protoIn), ctor(cx, ctorIn) {}
        JS::PersistentRootedObject proto;
        JS::PersistentRootedObject ctor;
    };
    std::unordered_map<const ClassInfo*, std::unique_ptr<ClassObjects>> protos;
    std::map<std::string, ModuleRecord> modules;
    std::vector<std::unique_ptr<JS::PersistentRootedObject>> rejections;
    std::unique_ptr<Debugger> debugger;
    RepeatFolder repeats;

    // Script calls from native code now on the stack, and the thread's watch over them.
    int callDepth = 0;
    CallWatch* watch = nullptr;
    bool inInterrupt = false;
    std::uint64_t stackLoggedFor = 0; // the overrunning call whose stack was logged
    // Why the call being unwound was terminated; taken by the report.
    std::string termination;

    // Heap budget state.
    std::uint64_t heapBudget = 0;
    double lowMemoryFraction = 0.0;
    LowMemoryHandler lowMemoryHandler;
    bool lowMemoryRaised = false;
    bool budgetCheckDue = false;
    bool outOfMemory = false; // the engine ran out of heap since the last report
    std::optional<JS::PersistentRootedObject> memoryInfo;
};

// The script stack of cx now, one "function@file:line:column" per line.
std::string CurrentStack(JSContext* cx);

// Path of specifier seen from the module at referrer ("./x" and "../x" relative, others rooted).
std::string ResolveModulePath(const std::string& referrer, const std::string& specifier);

// Module hooks (modules.cpp).
JSObject* ModuleResolveHook(JSContext* cx, JS::HandleValue referencingPrivate,
                            JS::HandleObject moduleRequest);
bool CommonJsExportsNative(JSContext* cx, unsigned argc, JS::Value* vp);

// The class of native wrappers (natives.cpp).
extern const JSClass kNativeClass;

} // namespace script::detail
