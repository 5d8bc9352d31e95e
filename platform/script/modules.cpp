// ES modules through the loader: resolve, compile once per runtime, link, evaluate; ".cjs"
// files through a small CommonJS wrapper.

#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "platform/script/core.h"

namespace script::detail {

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Gives each module one spelling, which serves as its key in the registry and the CommonJS cache.
// Empty and "." parts vanish and ".." removes the part before it: "a/./b//../c" becomes "a/c". A
// ".." at the root is dropped, so no result climbs above it: "../x" becomes "x".
std::string Normalize(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) {
            out += '/';
        }
        out += part;
    }
    return out;
}

bool IsIdentifier(const std::string& name) {
    // "default" is refused because the facade in Resolve has its own default export. A key that
    // fails here, such as "foo-bar", gets no named export but stays reachable through the default
    // one.
    if (name.empty() || name == "default" || std::isdigit(static_cast<unsigned char>(name[0]))) {
        return false;
    }
    for (char c : name) {
        // The cast is needed: passing a negative char to isalnum is undefined.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$') {
            return false;
        }
    }
    return true;
}

// Reads the module text at path through the loader, or throws a script error.
bool ReadModule(Core& core, const std::string& path, std::string& text, std::string& debugPath) {
    std::optional<std::string> read;
    if (core.loader && core.loader->FileExists(path)) {
        read = core.loader->ReadFile(path, debugPath);
    }
    // Empty both when the file does not exist and when the loader could not read it; scripts see
    // the same error for either.
    if (!read) {
        return Throw(core.cx, "module not found: " + path);
    }
    text = std::move(*read);
    if (debugPath.empty()) {
        debugPath = path;
    }
    return true;
}

bool RequireNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Core* core = CoreOf(cx);
    // Slot 0 holds the path of the module this require was made for, set in CommonJsExports, so
    // "./x" is resolved from that module and not from whoever calls the function.
    JS::RootedValue from(cx, js::GetFunctionNativeReserved(&args.callee(), 0));
    std::string specifier;
    if (!Convert<std::string>::FromJs(cx, args.get(0), specifier)) {
        return false;
    }
    const std::string path = ResolveModulePath(ToText(cx, from), specifier);
    if (EndsWith(path, ".mjs")) {
        return Throw(cx, "require of an ES module is not supported: " + path);
    }
    JS::RootedObject exports(cx, core->CommonJsExports(path));
    if (!exports) {
        return false;
    }
    args.rval().setObject(*exports);
    return true;
}

} // namespace

std::string ResolveModulePath(const std::string& referrer, const std::string& specifier) {
    if (!StartsWith(specifier, "./") && !StartsWith(specifier, "../")) {
        return Normalize(specifier);
    }
    // The base keeps its slash: "../x.mjs" seen from "lib/a.mjs" is "lib/../x.mjs", thus "x.mjs".
    // A referrer without a slash lies at the root and has an empty base.
    const std::size_t slash = referrer.rfind('/');
    const std::string base = slash == std::string::npos ? std::string() : referrer.substr(0, slash + 1);
    return Normalize(base + specifier);
}

JSObject* ModuleResolveHook(JSContext* cx, JS::HandleValue referencingPrivate,
                            JS::HandleObject moduleRequest) {
    Core* core = CoreOf(cx);
    JS::RootedString specifier(cx, JS::GetModuleRequestSpecifier(cx, moduleRequest));
    if (!specifier) {
        return nullptr;
    }
    JS::RootedValue text(cx, JS::StringValue(specifier));
    // The private value is the path that Resolve stored on the importing module. Without one the
    // referrer is empty: the specifier is resolved from the root and no dependency is recorded.
    const std::string referrer =
        referencingPrivate.isString() ? ToText(cx, referencingPrivate) : std::string();
    return core->Resolve(referrer, ToText(cx, text));
}

// Takes the path as it stands, without resolving it. It has to be in normalized form, since the
// cache would treat another spelling as another module and run its body again.
bool CommonJsExportsNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string path;
    if (!Convert<std::string>::FromJs(cx, args.get(0), path)) {
        return false;
    }
    JSObject* exports = CoreOf(cx)->CommonJsExports(path);
    if (exports == nullptr) {
        return false;
    }
    args.rval().setObject(*exports);
    return true;
}

JSObject* Core::Resolve(const std::string& referrer, const std::string& specifier) {
    const std::string path = ResolveModulePath(referrer, specifier);
    // The import is recorded before the registry is searched, so a module loaded earlier gains its
    // new importer too. LoadModule takes the evaluation order from deps, and DropWithImporters
    // finds the importers there.
    if (!referrer.empty()) {
        auto from = modules.find(referrer);
        if (from != modules.end() &&
            std::find(from->second.deps.begin(), from->second.deps.end(), path) == from->second.deps.end()) {
            from->second.deps.push_back(path);
        }
    }
    auto found = modules.find(path);
    if (found != modules.end()) {
        return found->second.record->get();
    }

    std::string text;
    std::string debugPath;
    if (!ReadModule(*this, path, text, debugPath)) {
        return nullptr;
    }
    // The CommonJS body runs here, while the importer is still being linked, because the names an
    // ES module exports are fixed when it is compiled. The text just read is replaced by the
    // facade; the read still supplies debugPath and the error for an absent module.
    if (EndsWith(path, ".cjs")) {
        // An ES facade over the CommonJS exports: default plus one named export per key.
        JS::RootedObject exports(cx, CommonJsExports(path));
        if (!exports) {
            return nullptr;
        }
        JS::Rooted<JS::IdVector> ids(cx, JS::IdVector(cx));
        if (!JS_Enumerate(cx, exports, &ids)) {
            return nullptr;
        }
        std::string quoted = path;
        for (std::size_t i = 0; i < quoted.size(); ++i) {
            if (quoted[i] == '\\' || quoted[i] == '"') {
                // The backslash goes in front of the character, and i++ followed by the loop's own
                // step moves past both. Without the i++ the loop would meet the same character
                // again and insert without end.
                quoted.insert(i++, 1, '\\');
            }
        }
        text = "const m = globalThis.__nibCommonJs(\"" + quoted + "\");\nexport default m;\n";
        for (std::size_t i = 0; i < ids.length(); ++i) {
            // Index keys such as 0 are not strings here, and could not name an export anyway.
            if (!ids[i].isString()) {
                continue;
            }
            JS::RootedValue key(cx, JS::StringValue(ids[i].toString()));
            const std::string name = ToText(cx, key);
            if (IsIdentifier(name)) {
                // The export holds the value the key had when the facade was evaluated; later
                // changes to the exports object show only through the default export.
                text += "export const " + name + " = m." + name + ";\n";
            }
        }
    }

    JS::CompileOptions options(cx);
    options.setFileAndLine(debugPath.c_str(), 1);
    JS::SourceText<mozilla::Utf8Unit> source;
    // Borrowed: the engine does not copy or free the text, so it must stay in place until the
    // compilation is done.
    if (!source.init(cx, text.data(), text.size(), JS::SourceOwnership::Borrowed)) {
        return nullptr;
    }
    JS::RootedObject record(cx, JS::CompileModule(cx, options, source));
    if (!record) {
        return nullptr;
    }
    JS::RootedString name(cx, JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(path.data(), path.size())));
    if (!name) {
        return nullptr;
    }
    // ModuleResolveHook reads this path back as the referrer of the module's own imports.
    JS::SetModulePrivate(record, JS::StringValue(name));
    // Registered only once compiled, so a module with a syntax error is read afresh at the next
    // load. It is in the registry before its imports are linked, which lets modules that import
    // each other find the existing record.
    ModuleRecord& entry = modules[path];
    entry.record = std::make_unique<JS::PersistentRootedObject>(cx, record);
    return record;
}

void Core::DropWithImporters(const std::string& path) {
    // Erasing first is what ends the recursion when modules import each other: the second visit
    // finds nothing to erase.
    if (modules.erase(path) == 0) {
        return;
    }
    // Names are collected before the recursive calls, which erase from the map this loop walks. If
    // a imports b and b imports c, dropping c drops b and then a, even if they were evaluated;
    // what they import besides stays.
    std::vector<std::string> importers;
    for (const auto& [name, module] : modules) {
        if (std::find(module.deps.begin(), module.deps.end(), path) != module.deps.end()) {
            importers.push_back(name);
        }
    }
    for (const std::string& importer : importers) {
        DropWithImporters(importer);
    }
}

Object Core::LoadModule(const std::string& requested) {
    // Normalized here as well, because path is the key under which Resolve registers the module
    // and by which it is looked up below.
    const std::string path = ResolveModulePath("", requested);
    JS::RootedObject root(cx, Resolve("", path));
    if (!root) {
        ReportPending(cx);
        return {};
    }
    // A module evaluated before skips linking and evaluation and only hands out its namespace.
    if (!modules[path].evaluated) {
        if (!JS::ModuleInstantiate(cx, root)) {
            ReportPending(cx);
            // A failed link leaves compiled modules that were never evaluated. They all go, so
            // that the next load reads their texts again; evaluated ones stay.
            std::vector<std::string> unevaluated;
            for (const auto& [name, module] : modules) {
                if (!module.evaluated) {
                    unevaluated.push_back(name);
                }
            }
            for (const std::string& name : unevaluated) {
                modules.erase(name);
            }
            return {};
        }

        // Dependencies first, one by one, so that the module whose evaluation threw is known.
        std::vector<std::string> order;
        std::set<std::string> seen;
        // Depth first, with a module added after its dependencies: if a imports b and c, and both
        // import d, the order is d, b, c, a. The seen set keeps d from being added twice and stops
        // at import cycles. Evaluated modules are skipped along with what they import.
        std::function<void(const std::string&)> visit = [&](const std::string& name) {
            auto it = modules.find(name);
            if (it == modules.end() || it->second.evaluated || !seen.insert(name).second) {
                return;
            }
            const std::vector<std::string> deps = it->second.deps;
            for (const std::string& dep : deps) {
                visit(dep);
            }
            order.push_back(name);
        };
        visit(path);

        std::vector<std::string> waiting;
        for (const std::string& name : order) {
            auto it = modules.find(name);
            if (it == modules.end()) {
                continue;
            }
            JS::RootedObject record(cx, it->second.record->get());
            JS::RootedValue result(cx);
            bool evaluated = false;
            {
                // Each evaluation is a call of its own for the watchdog, unless a script call is
                // already on the stack. The scope ends before an error is reported.
                CallScope scope(cx);
                evaluated = JS::ModuleEvaluate(cx, record, &result);
            }
            if (!evaluated) {
                ReportPending(cx);
                DropWithImporters(name);
                return {};
            }
            // Set even when the promise is still pending, so that a later load does not evaluate
            // the module again. The failure paths below remove the whole record and the flag with
            // it.
            it->second.evaluated = true;
            if (!result.isObject() || !JS::IsPromiseObject(JS::RootedObject(cx, &result.toObject()))) {
                continue;
            }
            JS::RootedObject promise(cx, &result.toObject());
            if (JS::GetPromiseState(promise) == JS::PromiseState::Pending) {
                // Kept in the record so that the promise stays rooted while the jobs run and its
                // state can be read afterwards.
                it->second.promise = std::make_unique<JS::PersistentRootedObject>(cx, promise);
                waiting.push_back(name);
                continue;
            }
            // An error thrown by the module body can arrive as a rejected promise although
            // ModuleEvaluate succeeded. This turns it into a pending exception for ReportPending;
            // a fulfilled promise passes.
            if (!JS::ThrowOnModuleEvaluationFailure(cx, promise, JS::ThrowModuleErrorsSync)) {
                ReportPending(cx);
                DropWithImporters(name);
                return {};
            }
        }

        // Top-level await: settle what the job queue can settle now; later failures are
        // reported when the promise rejects.
        if (!waiting.empty()) {
            {
                CallScope scope(cx);
                js::RunJobs(cx);
            }
            ReportLeftTermination();
        }
        for (const std::string& name : waiting) {
            auto it = modules.find(name);
            // An earlier round of this loop may have dropped the module, if it imports one whose
            // promise was rejected.
            if (it == modules.end() || !it->second.promise) {
                continue;
            }
            JS::RootedObject promise(cx, it->second.promise->get());
            if (JS::GetPromiseState(promise) == JS::PromiseState::Rejected) {
                JS::ThrowOnModuleEvaluationFailure(cx, promise, JS::ThrowModuleErrorsSync);
                ReportPending(cx);
                DropWithImporters(name);
            }
            // A still pending rejection reaches the unhandled-rejection report.
        }
        // The requested module may itself be among those dropped above, as failed or as an
        // importer of a failed one.
        if (modules.find(path) == modules.end()) {
            return {};
        }
        root = modules[path].record->get();
    }
    // With a top-level await still open the namespace is handed out all the same; reading an
    // export that is not initialized yet throws.
    JS::RootedObject ns(cx, JS::GetModuleNamespace(cx, root));
    if (!ns) {
        ReportPending(cx);
        return {};
    }
    return Object(MakeHandle(cx, ns));
}

JSObject* Core::CommonJsExports(const std::string& path) {
    JS::RootedObject cache(cx, cjsCache->get());
    JS::RootedValue cached(cx);
    if (!JS_GetProperty(cx, cache, path.c_str(), &cached)) {
        return nullptr;
    }
    // The cache holds the module object, not its exports, so a script that replaced module.exports
    // is followed. When a.cjs requires b.cjs and b.cjs requires a.cjs back, b.cjs gets what a.cjs
    // has exported so far.
    if (cached.isObject()) {
        JS::RootedObject module(cx, &cached.toObject());
        JS::RootedValue exports(cx);
        if (!JS_GetProperty(cx, module, "exports", &exports)) {
            return nullptr;
        }
        if (!exports.isObject()) {
            Throw(cx, "module.exports of " + path + " is not an object");
            return nullptr;
        }
        return &exports.toObject();
    }

    std::string text;
    std::string debugPath;
    if (!ReadModule(*this, path, text, debugPath)) {
        return nullptr;
    }
    // The opening shares the first line with the text, which keeps line numbers in stacks true to
    // the file. The line break before the closing brace keeps a trailing "//" comment from
    // swallowing it.
    const std::string wrapped =
        "(function (exports, require, module, __filename, __dirname) {" + text + "\n})";
    JS::CompileOptions options(cx);
    options.setFileAndLine(debugPath.c_str(), 1);
    JS::SourceText<mozilla::Utf8Unit> source;
    JS::RootedValue fn(cx);
    // Evaluating the wrapper only yields the function; the module body runs in CallValue below.
    if (!source.init(cx, wrapped.data(), wrapped.size(), JS::SourceOwnership::Borrowed) ||
        !JS::Evaluate(cx, options, source, &fn)) {
        return nullptr;
    }
    JS::RootedObject module(cx, JS_NewPlainObject(cx));
    JS::RootedObject exports(cx, JS_NewPlainObject(cx));
    JSFunction* require = js::NewFunctionWithReserved(cx, RequireNative, 1, 0, "require");
    if (!module || !exports || require == nullptr) {
        return nullptr;
    }
    JS::RootedObject requireObj(cx, JS_GetFunctionObject(require));
    JS::RootedValue from(cx);
    JS::RootedValue exportsValue(cx, JS::ObjectValue(*exports));
    JS::RootedValue moduleValue(cx, JS::ObjectValue(*module));
    // The module enters the cache before its body runs; otherwise two modules that require each
    // other would recurse without end.
    if (!Convert<std::string>::ToJs(cx, path, &from) ||
        !JS_SetProperty(cx, module, "exports", exportsValue) ||
        !JS_SetProperty(cx, cache, path.c_str(), moduleValue)) {
        return nullptr;
    }
    // Must be in place before the body runs, which may call require at once.
    js::SetFunctionNativeReserved(requireObj, 0, from);
    const std::size_t slash = path.rfind('/');
    // For "lib/a.cjs" the directory is "lib"; for "a.cjs" it is empty.
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash);
    JS::RootedValue rval(cx);
    JS::RootedValue requireValue(cx, JS::ObjectValue(*requireObj));
    // The five arguments follow the order of the wrapper's parameters.
    if (!CallValue(cx, JS::UndefinedHandleValue, fn, &rval, Object(MakeHandle(cx, exports)),
                   Object(MakeHandle(cx, requireObj)), Object(MakeHandle(cx, module)), path, dir)) {
        // A body that threw leaves no half-filled module behind: the next request runs it again.
        JS_DeleteProperty(cx, cache, path.c_str());
        return nullptr;
    }
    JS::RootedValue result(cx);
    // Read back from module, since the body may have assigned a new object to module.exports.
    if (!JS_GetProperty(cx, module, "exports", &result)) {
        return nullptr;
    }
    // A value such as module.exports = 5 is refused, as callers need an object. The module stays
    // cached, so the next request meets the same check above without running the body again.
    if (!result.isObject()) {
        Throw(cx, "module.exports of " + path + " is not an object");
        return nullptr;
    }
    return &result.toObject();
}

} // namespace script::detail
