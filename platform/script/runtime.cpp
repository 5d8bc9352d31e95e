/*
 * Creates, drives and tears down the one script context a thread may have, and turns script
 * failures into readable reports. Runtime is a thin shell that checks for disposal and forwards to
 * Core, which owns the context, its roots and the table of native objects. Errors left on the
 * context are taken off by TakePendingError and go through Core::Report, which folds repeats
 * before the debugger, the handler or the log sees them. Work that must wait until scripts have
 * returned, such as unhandled rejections and the release of native owners, is queued on Core and
 * done by Tick.
 */
#include "platform/script/runtime.h"

#include <js/CompilationAndEvaluation.h>
#include <js/Exception.h>
#include <js/GCAPI.h>
#include <js/Initialization.h>
#include <js/SourceText.h>
#include <js/Stack.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <limits>
#include <mutex>

#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/script/core.h"
#include "platform/script/debugger.h"

namespace script {
namespace detail {

namespace {

// Set once a Core is fully built and cleared after it is deleted, so a constructor that throws
// leaves the thread free for another attempt.
thread_local Core* tLiveCore = nullptr;

const JSClass kGlobalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr,
                              nullptr};

// JS_Init once per process; JS_ShutDown when the process exits.
void EnsureEngine() {
    static std::once_flag once;
    // A throw inside call_once leaves the flag unset, so the next Runtime tries again; the exit
    // hook is registered after JS_Init has succeeded.
    std::call_once(once, [] {
        if (!JS_Init()) {
            throw engine::InvalidOperationError("the script engine failed to initialise");
        }
        std::atexit([] { JS_ShutDown(); });
    });
}

std::string TrimEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// The "stack" property of an error object, or the captured stack.
std::string StackOf(JSContext* cx, JS::HandleValue exn, JS::HandleObject captured) {
    // Reading "stack" can run a script getter. If that throws, or the value is not a string, the
    // error is dropped and the captured stack is tried instead.
    if (exn.isObject()) {
        JS::RootedObject obj(cx, &exn.toObject());
        JS::RootedValue stack(cx);
        if (JS_GetProperty(cx, obj, "stack", &stack) && stack.isString()) {
            return TrimEnd(ToText(cx, stack));
        }
        JS_ClearPendingException(cx);
    }
    JS::RootedString text(cx);
    if (captured && JS::BuildStackString(cx, nullptr, captured, &text)) {
        JS::RootedValue v(cx, JS::StringValue(text));
        return TrimEnd(ToText(cx, v));
    }
    JS_ClearPendingException(cx);
    return {};
}

// Where a compile error points ("@file:line:column"), from its error report; such errors carry no
// stack. Empty when the report names no file.
std::string ReportLocation(JSContext* cx, JS::HandleValue exn) {
    if (!exn.isObject()) {
        return {};
    }
    JS::RootedObject obj(cx, &exn.toObject());
    // Null for objects that are not errors. The report belongs to the error object, so obj stays
    // rooted while the text is copied out.
    const JSErrorReport* report = JS_ErrorFromException(cx, obj);
    if (report == nullptr || report->filename == nullptr || report->filename[0] == '\0') {
        return {};
    }
    // The report counts columns from 0; stacks count them from 1.
    return std::string("@") + report->filename + ":" + std::to_string(report->lineno) + ":" +
           std::to_string(report->column + 1);
}

// Joins the arguments with single spaces, so ("a", 1) logs "a 1". An argument whose conversion
// throws, such as a symbol, adds an empty text, and the script sees no exception.
bool ConsoleWrite(JSContext* cx, unsigned argc, JS::Value* vp, engine::LogKind kind) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string line;
    for (unsigned i = 0; i < args.length(); ++i) {
        if (i > 0) {
            line += ' ';
        }
        line += ToText(cx, args[i]);
    }
    engine::Log::Write(kind, line);
    args.rval().setUndefined();
    return true;
}
bool ConsoleLog(JSContext* cx, unsigned argc, JS::Value* vp) {
    return ConsoleWrite(cx, argc, vp, engine::LogKind::Info);
}
bool ConsoleWarn(JSContext* cx, unsigned argc, JS::Value* vp) {
    return ConsoleWrite(cx, argc, vp, engine::LogKind::Warning);
}
bool ConsoleError(JSContext* cx, unsigned argc, JS::Value* vp) {
    return ConsoleWrite(cx, argc, vp, engine::LogKind::Error);
}

const JSFunctionSpec kConsoleFunctions[] = {JS_FN("log", ConsoleLog, 0, 0), JS_FN("info", ConsoleLog, 0, 0),
                                            JS_FN("warn", ConsoleWarn, 0, 0),
                                            JS_FN("error", ConsoleError, 0, 0), JS_FS_END};

// The engine calls this when a promise is rejected with no handler, and again if a handler is
// attached later. The second call takes the promise off the list, so a rejection caught before
// FlushRejections is not reported.
void TrackRejection(JSContext*, bool, JS::HandleObject promise, JS::PromiseRejectionHandlingState state,
                    void* data) {
    auto* core = static_cast<Core*>(data);
    if (state == JS::PromiseRejectionHandlingState::Unhandled) {
        // The root keeps the promise, and with it the rejection reason, alive until the list is
        // flushed.
        core->rejections.push_back(std::make_unique<JS::PersistentRootedObject>(core->cx, promise));
        return;
    }
    auto& list = core->rejections;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->get() == promise) {
            list.erase(it);
            return;
        }
    }
}

// Runs during a collection. The update call corrects the wrapper pointer if the object moved and
// nulls it if the object died; a dead wrapper also leaves the identity map, so a later look-up
// cannot find it there.
void SweepWeakWrappers(JSTracer* trc, void* data) {
    auto* core = static_cast<Core*>(data);
    for (Entry* entry : core->entries) {
        if (entry->wrapper && !JS_UpdateWeakPointerAfterGC(trc, &entry->wrapper)) {
            auto it = core->identity.find(entry->key);
            // The key may already belong to a newer entry, whose mapping must stay.
            if (it != core->identity.end() && it->second == entry) {
                core->identity.erase(it);
            }
        }
    }
}

} // namespace

Core* CoreOf(JSContext* cx) {
    return cx == nullptr ? nullptr : static_cast<Core*>(JS_GetContextPrivate(cx));
}
JSContext* ContextOf(Core* core) {
    return core->cx;
}

// Registers itself with the Core so that ~Core can drop the root of a handle that outlives the
// runtime.
Handle::Handle(Core* core, JSObject* obj) : core_(core) {
    root_.emplace(core->cx, obj);
    core->handles.insert(this);
}

Handle::~Handle() {
    // After Detach there is no Core left to unregister from.
    if (core_ != nullptr) {
        core_->handles.erase(this);
    }
    root_.reset();
}

void Handle::WarnDeadOnce() {
    if (warned_) {
        return;
    }
    warned_ = true;
    engine::Log::Warning("[script] call into a disposed script runtime ignored");
}

// Called by ~Core while it walks the handle set, so it leaves the set alone; erasing itself here
// would invalidate that loop.
void Handle::Detach() {
    root_.reset();
    core_ = nullptr;
}

std::shared_ptr<Handle> MakeHandle(JSContext* cx, JSObject* obj) {
    Core* core = CoreOf(cx);
    if (obj == nullptr || core == nullptr) {
        return nullptr;
    }
    return std::make_shared<Handle>(core, obj);
}

// Conversion can run a script's own toString. Failures give an empty text and clear the exception,
// so callers that are already reporting an error don't leave a second one pending.
std::string ToText(JSContext* cx, JS::HandleValue v) {
    JS::RootedString s(cx, JS::ToString(cx, v));
    if (!s) {
        JS_ClearPendingException(cx);
        return {};
    }
    JS::UniqueChars chars = JS_EncodeStringToUTF8(cx, s);
    if (!chars) {
        JS_ClearPendingException(cx);
        return {};
    }
    return chars.get();
}

std::string CurrentStack(JSContext* cx) {
    JS::RootedObject stack(cx);
    if (!JS::CaptureCurrentStack(cx, &stack)) {
        JS_ClearPendingException(cx);
        return {};
    }
    // Undefined stands in for the exception, which makes StackOf go straight to the captured
    // stack.
    return StackOf(cx, JS::UndefinedHandleValue, stack);
}

// Takes the error off the context and returns it as "message\nstack". A failure with no pending
// exception is an uncatchable one: the stored termination text is used first and cleared, then the
// out-of-memory text, then a general message.
std::string TakePendingError(JSContext* cx) {
    Core* core = CoreOf(cx);
    if (!JS_IsExceptionPending(cx)) {
        std::string text;
        if (core != nullptr) {
            text = std::move(core->termination);
            core->termination.clear();
            if (text.empty() && core->outOfMemory) {
                text = core->OutOfMemoryText();
            }
        }
        return text.empty() ? "uncatchable script error (out of memory or terminated)" : text;
    }
    JS::ExceptionStack caught(cx);
    // The exception has to come off before the conversions below, which call back into the engine
    // and clear exceptions of their own.
    if (!JS::StealPendingExceptionStack(cx, &caught)) {
        JS_ClearPendingException(cx);
        return "script error that could not be read";
    }
    JS::RootedValue exn(cx, caught.exception());
    JS::RootedObject stack(cx, caught.stack());
    std::string message = ToText(cx, exn);
    // The engine throws its out-of-memory error as a plain string, not an Error object, hence the
    // test for the exact text.
    if (core != nullptr && core->outOfMemory && exn.isString() && message == "out of memory") {
        message = core->OutOfMemoryText();
    }
    std::string where = StackOf(cx, exn, stack);
    if (where.empty()) {
        where = ReportLocation(cx, exn);
    }
    return message + "\n" + where;
}

void ReportPending(JSContext* cx) {
    Core* core = CoreOf(cx);
    if (core == nullptr) {
        return;
    }
    core->Report(TakePendingError(cx));
}

bool Throw(JSContext* cx, const std::string& text) {
    // The text goes in as an argument, so a percent sign in it is not read as a format. The false
    // result lets a native end with "return Throw(...)".
    JS_ReportErrorUTF8(cx, "%s", text.c_str());
    return false;
}

// Call from inside a catch block: the bare throw needs a current exception, else the process
// terminates. It turns a C++ exception into a script one, since C++ exceptions must not unwind
// through engine frames.
bool ThrowCurrentException(JSContext* cx) {
    try {
        throw;
    } catch (const std::exception& e) {
        return Throw(cx, e.what());
    } catch (...) {
        return Throw(cx, "unknown native exception");
    }
}

// The engine uses this to run script when no script caller is there to receive an error, so a
// failure is reported here.
void Preparer::invoke(JS::HandleObject target, Closure& closure) {
    JSAutoRealm enter(core->cx, target);
    if (!closure(core->cx)) {
        ReportPending(core->cx);
    }
}

Core::Core(std::shared_ptr<ILoader> loaderIn, const RuntimeOptions& options) : loader(std::move(loaderIn)) {
    // The engine caps its collected heap at the budget (a 32-bit count of bytes).
    cx = JS_NewContext(static_cast<std::uint32_t>(
        std::min<std::uint64_t>(options.heapBudgetBytes, std::numeric_limits<std::uint32_t>::max())));
    if (cx == nullptr) {
        throw engine::InvalidOperationError("the script context could not be created");
    }
    // Set before anything that can call back, because CoreOf finds the Core through this pointer.
    JS_SetContextPrivate(cx, this);
    if (!js::UseInternalJobQueues(cx) || !JS::InitSelfHostedCode(cx)) {
        // The destructor does not run for a constructor that throws, so the context is destroyed
        // by hand here and below.
        JS_DestroyContext(cx);
        throw engine::InvalidOperationError("the script context could not be initialised");
    }
    preparer.core = this;
    js::SetScriptEnvironmentPreparer(cx, &preparer);
    JS::SetPromiseRejectionTrackerCallback(cx, TrackRejection, this);
    JS::SetModuleResolveHook(JS_GetRuntime(cx), ModuleResolveHook);
    JS_AddWeakPointerZonesCallback(cx, SweepWeakWrappers, this);
    // RequestMinorGC runs the idle-time nursery collection, which this makes unconditional.
    JS_SetGCParameter(cx, JSGC_NURSERY_TIMEOUT_FOR_IDLE_COLLECTION_MS, 0);

    JS::RealmOptions realmOptions;
    JS::RootedObject g(cx,
                       JS_NewGlobalObject(cx, &kGlobalClass, nullptr, JS::FireOnNewGlobalHook, realmOptions));
    if (!g) {
        JS_DestroyContext(cx);
        throw engine::InvalidOperationError("the script global could not be created");
    }
    global.emplace(cx, g);
    // The realm stays entered until ~Core, so code using this context need not enter it for each
    // call.
    realm.emplace(cx, g);
    JS::RootedObject console(cx, JS_NewPlainObject(cx));
    JS::RootedObject cache(cx, JS_NewPlainObject(cx));
    if (!JS::InitRealmStandardClasses(cx) || !console || !cache ||
        !JS_DefineFunctions(cx, console, kConsoleFunctions) ||
        !JS_DefineProperty(cx, g, "console", console, 0) ||
        !JS_DefineFunction(cx, g, "__nibCommonJs", CommonJsExportsNative, 1, 0)) {
        ReportPending(cx);
    }
    cjsCache.emplace(cx, cache);
    DefineBindings();
    InstallInterrupts();
    InstallHeapBudget(options);

    // Opened last, once the global and bindings are set up. A port that can't be opened costs a
    // warning and the runtime goes on without a debugger.
    if (options.debugPort >= 0) {
        debugger = std::make_unique<Debugger>();
        if (!debugger->Listen(options.debugPort)) {
            engine::Log::Warning("[script] debugger port " + std::to_string(options.debugPort) +
                                 " could not be opened: " + debugger->LastError());
            debugger.reset();
        } else if (options.waitForDebugger) {
            engine::Log::Info("[script] waiting for a debugger on 127.0.0.1:" +
                              std::to_string(debugger->Port()));
            debugger->WaitForClient();
        }
    }
}

// The order matters: callbacks are removed before the state they use, and roots are released
// before the context goes. The entries outlive JS_DestroyContext because finalizers run inside it.
Core::~Core() {
    repeats.Flush();
    watch->Attach(nullptr);
    JS_SetGCCallback(cx, nullptr, nullptr);
    JS::SetGCNurseryCollectionCallback(cx, nullptr);
    memoryInfo.reset();
    debugger.reset();
    for (Handle* handle : handles) {
        handle->Detach();
    }
    handles.clear();
    modules.clear();
    protos.clear();
    rejections.clear();
    cjsCache.reset();
    for (Entry* entry : entries) {
        entry->wrapper = nullptr;
    }
    identity.clear();
    table.clear();
    realm.reset();
    global.reset();
    JS_RemoveWeakPointerZonesCallback(cx, SweepWeakWrappers);
    JS_DestroyContext(cx); // finalizes every wrapper
    for (Entry* entry : entries) {
        // Owners are set aside so that the native objects are let go last, when the context is
        // gone and the entry list is empty.
        graveyard.push_back(std::move(entry->owner));
        delete entry;
    }
    entries.clear();
    graveyard.clear();
}

void Core::Report(const std::string& text) {
    // The text includes the stack, so the same message thrown from two places counts as two
    // bursts.
    if (!repeats.Admit(text, engine::Clocks::RealSeconds())) {
        return;
    }
    if (debugger) {
        debugger->ReportError(text);
    }
    if (errorHandler) {
        // The handler may replace itself; keep this one alive while it runs.
        ErrorHandler handler = errorHandler;
        handler(text);
        return;
    }
    engine::Log::Error(text);
}

void Core::FlushRejections() {
    // Converting a reason or calling the error handler can run code that rejects more promises.
    // Those land in the emptied list and wait for the next flush instead of disturbing this loop.
    auto pending = std::move(rejections);
    rejections.clear();
    for (auto& root : pending) {
        JS::RootedObject promise(cx, root->get());
        JS::RootedValue reason(cx, JS::GetPromiseResult(promise));
        JS::RootedObject none(cx);
        Report("Uncaught (in promise) " + ToText(cx, reason) + "\n" + StackOf(cx, reason, none));
    }
}

} // namespace detail

Runtime::Runtime(std::shared_ptr<ILoader> loader, RuntimeOptions options) {
    if (detail::tLiveCore != nullptr) {
        throw engine::InvalidOperationError("a script runtime already lives on this thread");
    }
    detail::EnsureEngine();
    core_ = new detail::Core(std::move(loader), options);
    detail::tLiveCore = core_;
}

Runtime::~Runtime() {
    Dispose();
}

void Runtime::Dispose() {
    if (core_ == nullptr) {
        return;
    }
    // core_ is cleared first, so calls that come back during teardown find a disposed runtime. The
    // thread's slot is freed last, which keeps a second context from being made while this one
    // still exists.
    detail::Core* core = core_;
    core_ = nullptr;
    delete core;
    detail::tLiveCore = nullptr;
}

void Runtime::SetErrorHandler(ErrorHandler handler) {
    if (core_ != nullptr) {
        core_->errorHandler = std::move(handler);
    }
}

void Runtime::SetLowMemoryHandler(LowMemoryHandler handler) {
    if (core_ != nullptr) {
        core_->lowMemoryHandler = std::move(handler);
    }
}

bool Runtime::InScriptCall() const {
    // A native called by the engine itself (a getter read from native code) has no scope of ours,
    // but a script frame below it.
    return core_ != nullptr && (core_->callDepth > 0 || JS::DescribeScriptedCaller(core_->cx));
}

// Needs a live core_, which both Eval forms check. The name is copied because a string_view need
// not end in a NUL, and the source is borrowed, so code must stay valid until the call returns.
bool Runtime::EvalValue(std::string_view code, std::string_view chunkName, JS::MutableHandleValue out) {
    JSContext* cx = core_->cx;
    const std::string name(chunkName);
    JS::CompileOptions options(cx);
    options.setFileAndLine(name.c_str(), 1);
    JS::SourceText<mozilla::Utf8Unit> source;
    bool ok = source.init(cx, code.data(), code.size(), JS::SourceOwnership::Borrowed);
    if (ok) {
        // Closed before the failure is reported, so the error handler runs outside this scope.
        detail::CallScope scope(cx);
        ok = JS::Evaluate(cx, options, source, out);
    }
    if (!ok) {
        detail::ReportPending(cx);
    }
    return ok;
}

bool Runtime::Eval(std::string_view code, std::string_view chunkName) {
    if (core_ == nullptr) {
        return false;
    }
    JS::RootedValue ignored(core_->cx);
    return EvalValue(code, chunkName, &ignored);
}

Object Runtime::LoadModule(const std::string& path) {
    if (core_ == nullptr) {
        return {};
    }
    return core_->LoadModule(path);
}

Object Runtime::Global() const {
    if (core_ == nullptr) {
        return {};
    }
    return Object(detail::MakeHandle(core_->cx, core_->global->get()));
}

// Jobs run before rejections are flushed, so a continuation can still attach a handler to a
// rejected promise in the same frame. The scope ends before the reports and the heap check, whose
// handlers are outside the script call.
void Runtime::Tick() {
    if (core_ == nullptr) {
        return;
    }
    if (core_->debugger) {
        core_->debugger->Poll();
    }
    {
        detail::CallScope scope(core_->cx);
        js::RunJobs(core_->cx);
    }
    core_->ReportLeftTermination();
    core_->FlushRejections();
    core_->FlushGraveyard();
    // Without this, the count of an error that has stopped would wait for the next report before
    // reaching the log.
    core_->repeats.Expire(engine::Clocks::RealSeconds());
    core_->CheckHeapAtTick();
}

void Runtime::CheckNativeObjects(int step) {
    if (core_ != nullptr) {
        core_->CheckNativeObjects(step);
    }
}

std::size_t Runtime::NativeObjectCount() const {
    return core_ == nullptr ? 0 : core_->table.size();
}

void Runtime::RequestMinorGC() {
    if (core_ == nullptr) {
        return;
    }
    JS::RunIdleTimeGCTask(JS_GetRuntime(core_->cx));
    // Releases owners waiting in the graveyard now instead of at the next Tick.
    core_->FlushGraveyard();
}

void Runtime::RequestFullGC() {
    if (core_ == nullptr) {
        return;
    }
    JS_GC(core_->cx);
    core_->FlushGraveyard();
}

bool Runtime::IdleNotificationDeadline(double deadlineSeconds) {
    (void)deadlineSeconds;
    return false;
}

HeapStats Runtime::GetHeapStats() const {
    HeapStats stats;
    if (core_ == nullptr) {
        return stats;
    }
    stats.bytes = JS_GetGCParameter(core_->cx, JSGC_BYTES);
    stats.gcCount = JS_GetGCParameter(core_->cx, JSGC_NUMBER);
    stats.majorGcCount = JS_GetGCParameter(core_->cx, JSGC_MAJOR_GC_NUMBER);
    stats.minorGcCount = JS_GetGCParameter(core_->cx, JSGC_MINOR_GC_NUMBER);
    return stats;
}

bool Runtime::IsDebuggerAttached() const {
    return core_ != nullptr && core_->debugger && core_->debugger->Attached();
}

// Also -1 when a port was asked for but could not be opened, as the Core then drops its debugger.
int Runtime::DebuggerPort() const {
    return core_ != nullptr && core_->debugger ? core_->debugger->Port() : -1;
}

// Null once disposed; a pointer kept from before Dispose dangles.
JSContext* Runtime::Context() const {
    return core_ == nullptr ? nullptr : core_->cx;
}

} // namespace script
