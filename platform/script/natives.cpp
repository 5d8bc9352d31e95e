// Native classes in scripts: the process-wide registry of bindings, the wrappers that keep object
// identity, the callables behind bound members and the release check of held native objects.

#include <mutex>

#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/script/core.h"

namespace script {
namespace detail {

namespace {

struct Registry {
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::unordered_map<std::type_index, ClassInfo*> byType;
    std::vector<std::unique_ptr<EnumInfo>> enums;
    std::vector<void (*)()> sources;
    std::vector<std::string> sourceFiles; // beside sources
    std::size_t sourcesRun = 0;           // sources already run since the last reset
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

void RunBindingSources() {
    Registry& registry = TheRegistry();
    while (registry.sourcesRun < registry.sources.size()) {
        registry.sources[registry.sourcesRun++]();
    }
}

void FinalizeNative(JS::GCContext*, JSObject* obj) {
    const JS::Value& slot = JS::GetReservedSlot(obj, 0);
    if (slot.isUndefined()) {
        return;
    }
    auto* entry = static_cast<Entry*>(slot.toPrivate());
    Core* core = entry->core;
    core->Forget(entry);
    core->graveyard.push_back(std::move(entry->owner));
    core->entries.erase(entry);
    delete entry;
}

const JSClassOps kNativeOps = {nullptr, nullptr,        nullptr, nullptr, nullptr,
                               nullptr, FinalizeNative, nullptr, nullptr, nullptr};

void FinalizeHolder(JS::GCContext*, JSObject* obj) {
    const JS::Value& slot = JS::GetReservedSlot(obj, 0);
    if (!slot.isUndefined()) {
        delete static_cast<std::shared_ptr<Invoker>*>(slot.toPrivate());
    }
}

const JSClassOps kHolderOps = {nullptr, nullptr,        nullptr, nullptr, nullptr,
                               nullptr, FinalizeHolder, nullptr, nullptr, nullptr};
const JSClass kHolderClass = {"NativeCallable", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                              &kHolderOps,      nullptr,
                              nullptr,          nullptr};

bool InvokeNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const auto* invoker =
        static_cast<const Invoker*>(js::GetFunctionNativeReserved(&args.callee(), 0).toPrivate());
    return Dispatch(cx, *invoker, args);
}

bool ConstructNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const auto* info =
        static_cast<const ClassInfo*>(js::GetFunctionNativeReserved(&args.callee(), 0).toPrivate());
    if (!args.isConstructing()) {
        return Throw(cx, info->name + " must be called with new");
    }
    if (!info->constructor) {
        return Throw(cx, info->name + " cannot be constructed from scripts");
    }
    return Dispatch(cx, *info->constructor, args);
}

JSObject* NewFunction(JSContext* cx, JSNative native, const std::string& name, const void* data,
                      unsigned flags = 0) {
    JSFunction* fn = js::NewFunctionWithReserved(cx, native, 0, flags, name.c_str());
    if (fn == nullptr) {
        return nullptr;
    }
    JSObject* obj = JS_GetFunctionObject(fn);
    js::SetFunctionNativeReserved(obj, 0, JS::PrivateValue(const_cast<void*>(data)));
    return obj;
}

// The object at a dotted path under the global ("NibGame.Sub"), made when missing; the last
// name is returned in leaf.
JSObject* Namespace(JSContext* cx, JS::HandleObject global, const std::string& dotted, std::string& leaf) {
    JS::RootedObject at(cx, global);
    std::size_t start = 0;
    for (std::size_t dot = dotted.find('.'); dot != std::string::npos; dot = dotted.find('.', start)) {
        const std::string part = dotted.substr(start, dot - start);
        JS::RootedValue next(cx);
        if (!JS_GetProperty(cx, at, part.c_str(), &next)) {
            return nullptr;
        }
        if (!next.isObject()) {
            JS::RootedObject made(cx, JS_NewPlainObject(cx));
            if (!made || !JS_DefineProperty(cx, at, part.c_str(), made, JSPROP_ENUMERATE)) {
                return nullptr;
            }
            next.setObject(*made);
        }
        at = &next.toObject();
        start = dot + 1;
    }
    leaf = dotted.substr(start);
    return at;
}

bool IsDead(engine::Object* obj) {
    if (obj->IsDestroyed()) {
        return true;
    }
    auto* component = dynamic_cast<engine::Component*>(obj);
    return component != nullptr && (!component->HasOwner() || component->Owner().IsDestroyed());
}

} // namespace

const JSClass kNativeClass = {"NativeObject", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                              &kNativeOps,    nullptr,
                              nullptr,        nullptr};

ClassInfo* RegisterClass(std::type_index type, const std::string& name) {
    Registry& registry = TheRegistry();
    auto found = registry.byType.find(type);
    if (found != registry.byType.end()) {
        return found->second;
    }
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = type;
    ClassInfo* raw = info.get();
    registry.classes.push_back(std::move(info));
    registry.byType.emplace(type, raw);
    return raw;
}

EnumInfo* RegisterEnum(const std::string& name) {
    Registry& registry = TheRegistry();
    for (auto& info : registry.enums) {
        if (info->name == name) {
            return info.get();
        }
    }
    registry.enums.push_back(std::make_unique<EnumInfo>());
    registry.enums.back()->name = name;
    return registry.enums.back().get();
}

std::shared_ptr<Invoker> InvokerNamed(std::vector<std::shared_ptr<Invoker>>& list, const std::string& name) {
    for (auto& invoker : list) {
        if (invoker->name == name) {
            return invoker;
        }
    }
    list.push_back(std::make_shared<Invoker>());
    list.back()->name = name;
    return list.back();
}

const ClassInfo* FindClass(std::type_index type) {
    const Registry& registry = TheRegistry();
    auto found = registry.byType.find(type);
    return found == registry.byType.end() ? nullptr : found->second;
}

const std::string& ClassName(const ClassInfo* info) {
    return info->name;
}

bool Dispatch(JSContext* cx, const Invoker& invoker, const JS::CallArgs& args) {
    if (invoker.overloads.size() == 1) {
        // A single form takes missing arguments as undefined and ignores extra ones.
        return invoker.overloads.front().call(cx, args);
    }
    const Invoker::Overload* byArity = nullptr;
    for (const auto& overload : invoker.overloads) {
        if (overload.arity != args.length()) {
            continue;
        }
        if (overload.matches(cx, args)) {
            return overload.call(cx, args);
        }
        if (byArity == nullptr) {
            byArity = &overload;
        }
    }
    if (byArity != nullptr) {
        return byArity->call(cx, args);
    }
    return Throw(cx, invoker.name + ": no overload takes " + std::to_string(args.length()) + " arguments");
}

JSObject* NewOwnedFunction(JSContext* cx, std::shared_ptr<Invoker> invoker) {
    JS::RootedObject holder(cx, JS_NewObject(cx, &kHolderClass));
    if (!holder) {
        return nullptr;
    }
    auto* owned = new std::shared_ptr<Invoker>(std::move(invoker));
    JS::SetReservedSlot(holder, 0, JS::PrivateValue(owned));
    JS::RootedObject fn(cx, NewFunction(cx, InvokeNative, (*owned)->name, owned->get()));
    if (!fn) {
        return nullptr;
    }
    js::SetFunctionNativeReserved(fn, 1, JS::ObjectValue(*holder));
    return fn;
}

bool WrapNative(JSContext* cx, const ClassInfo* info, void* ptr, std::shared_ptr<void> owner,
                engine::Object* engineObject, JS::MutableHandleValue out) {
    Core* core = CoreOf(cx);
    auto found = core->identity.find(ptr);
    if (found != core->identity.end()) {
        Entry* entry = found->second;
        if (entry->cls == info && !entry->released) {
            if (JSObject* wrapper = entry->wrapper) {
                if (!entry->owner && owner) {
                    entry->owner = std::move(owner);
                }
                out.setObject(*wrapper);
                return true;
            }
        }
    }
    JS::RootedObject proto(cx, core->ProtoFor(info));
    if (!proto) {
        return false;
    }
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kNativeClass, proto));
    if (!obj) {
        return false;
    }
    auto* entry = new Entry;
    entry->core = core;
    entry->ptr = ptr;
    entry->owner = std::move(owner);
    entry->cls = info;
    entry->engineObject = engineObject;
    entry->wrapper = obj;
    entry->tableIndex = core->table.size();
    JS::SetReservedSlot(obj, 0, JS::PrivateValue(entry));
    core->entries.insert(entry);
    core->table.push_back(entry);
    core->identity[ptr] = entry;
    out.setObject(*obj);
    return true;
}

bool UnwrapNative(JSContext* cx, JS::HandleValue v, const ClassInfo* info, void*& ptr,
                  std::shared_ptr<void>* owner) {
    ptr = nullptr;
    if (v.isNullOrUndefined()) {
        return true;
    }
    if (!v.isObject() || JS::GetClass(&v.toObject()) != &kNativeClass) {
        return Throw(cx, "expected a " + info->name);
    }
    auto* entry = static_cast<Entry*>(JS::GetReservedSlot(&v.toObject(), 0).toPrivate());
    if (entry->released) {
        return Throw(cx, "the " + entry->cls->name + " was destroyed and released");
    }
    if (entry->cls != info) {
        return Throw(cx, "expected a " + info->name + ", got a " + entry->cls->name);
    }
    ptr = entry->ptr;
    if (owner != nullptr) {
        *owner = entry->owner;
    }
    return true;
}

bool IsNative(JS::HandleValue v, const ClassInfo* info) {
    if (v.isNullOrUndefined()) {
        return true;
    }
    if (info == nullptr || !v.isObject() || JS::GetClass(&v.toObject()) != &kNativeClass) {
        return false;
    }
    const auto* entry = static_cast<const Entry*>(JS::GetReservedSlot(&v.toObject(), 0).toPrivate());
    return !entry->released && entry->cls == info;
}

JSObject* Core::ProtoFor(const ClassInfo* info) {
    auto found = protos.find(info);
    if (found != protos.end()) {
        return found->second->get();
    }
    JS::RootedObject g(cx, global->get());
    std::string leaf;
    JS::RootedObject parent(cx, Namespace(cx, g, info->name, leaf));
    JS::RootedObject proto(cx, JS_NewPlainObject(cx));
    JS::RootedObject ctor(cx, NewFunction(cx, ConstructNative, leaf, info, JSFUN_CONSTRUCTOR));
    if (!parent || !proto || !ctor) {
        return nullptr;
    }
    auto defineAll = [&](JS::HandleObject target, const std::vector<std::shared_ptr<Invoker>>& list) {
        for (const auto& invoker : list) {
            JS::RootedObject fn(cx, NewFunction(cx, InvokeNative, invoker->name, invoker.get()));
            if (!fn || !JS_DefineProperty(cx, target, invoker->name.c_str(), fn, 0)) {
                return false;
            }
        }
        return true;
    };
    if (!defineAll(proto, info->methods) || !defineAll(ctor, info->statics)) {
        return nullptr;
    }
    for (const auto& property : info->properties) {
        JS::RootedObject getter(cx, NewFunction(cx, InvokeNative, property.name, property.get.get()));
        JS::RootedObject setter(cx);
        if (property.set) {
            setter = NewFunction(cx, InvokeNative, property.name, property.set.get());
        }
        JS::RootedObject target(cx, property.isStatic ? ctor.get() : proto.get());
        if (!getter || (property.set && !setter) ||
            !JS_DefineProperty(cx, target, property.name.c_str(), getter, setter, JSPROP_ENUMERATE)) {
            return nullptr;
        }
    }
    if (!JS_DefineProperty(cx, ctor, "prototype", proto, JSPROP_PERMANENT | JSPROP_READONLY) ||
        !JS_DefineProperty(cx, proto, "constructor", ctor, 0) ||
        !JS_DefineProperty(cx, parent, leaf.c_str(), ctor, JSPROP_ENUMERATE)) {
        return nullptr;
    }
    protos.emplace(info, std::make_unique<JS::PersistentRootedObject>(cx, proto));
    return proto;
}

void Core::DefineBindings() {
    RunBindingSources();
    Registry& registry = TheRegistry();
    for (const auto& info : registry.classes) {
        if (ProtoFor(info.get()) == nullptr) {
            ReportPending(cx);
        }
    }
    JS::RootedObject g(cx, global->get());
    for (const auto& info : registry.enums) {
        std::string leaf;
        JS::RootedObject parent(cx, Namespace(cx, g, info->name, leaf));
        JS::RootedObject values(cx, JS_NewPlainObject(cx));
        bool ok = parent && values;
        for (const auto& [name, value] : info->values) {
            ok = ok && JS_DefineProperty(cx, values, name.c_str(), value, JSPROP_ENUMERATE);
        }
        if (!ok || !JS_FreezeObject(cx, values) ||
            !JS_DefineProperty(cx, parent, leaf.c_str(), values, JSPROP_ENUMERATE)) {
            ReportPending(cx);
        }
    }
}

void Core::Forget(Entry* entry) {
    auto found = identity.find(entry->ptr);
    if (found != identity.end() && found->second == entry) {
        identity.erase(found);
    }
    if (entry->released || entry->tableIndex >= table.size() || table[entry->tableIndex] != entry) {
        return;
    }
    Entry* last = table.back();
    table[entry->tableIndex] = last;
    last->tableIndex = entry->tableIndex;
    table.pop_back();
    entry->released = true;
}

void Core::Release(Entry* entry) {
    Forget(entry);
    entry->ptr = nullptr;
    entry->engineObject = nullptr;
    graveyard.push_back(std::move(entry->owner));
}

void Core::CheckNativeObjects(int step) {
    for (int i = 0; i < step && !table.empty(); ++i) {
        if (cursor >= table.size()) {
            cursor = 0;
        }
        Entry* entry = table[cursor];
        if (entry->engineObject != nullptr && IsDead(entry->engineObject)) {
            Release(entry); // the last entry moves into this slot and is checked next
            continue;
        }
        ++cursor;
    }
    FlushGraveyard();
}

void Core::FlushGraveyard() {
    auto dead = std::move(graveyard);
    graveyard.clear();
    dead.clear(); // native destructors run here, outside any collection
}

} // namespace detail

bool AddBindingSource(void (*source)(), const char* file) {
    auto& registry = detail::TheRegistry();
    registry.sources.push_back(source);
    registry.sourceFiles.emplace_back(file);
    return true;
}

RegisteredBindings ListRegisteredBindings() {
    detail::RunBindingSources();
    const auto& registry = detail::TheRegistry();
    RegisteredBindings list;
    list.sourceFiles = registry.sourceFiles;
    for (const auto& info : registry.classes) {
        list.classes.push_back(info->name);
    }
    for (const auto& info : registry.enums) {
        list.enums.push_back(info->name);
    }
    return list;
}

void ResetBindingsForTests() {
    auto& registry = detail::TheRegistry();
    registry.classes.clear();
    registry.byType.clear();
    registry.enums.clear();
    registry.sourcesRun = 0;
}

} // namespace script
