// Native classes in scripts: the process-wide registry of bindings and their class links, the
// wrappers that keep object identity, the callables behind bound members and the release check
// of held native objects.

#include <js/Id.h>
#include <js/Symbol.h>

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/process_state.h"
#include "platform/engine/scene_object.h"
#include "platform/script/core.h"

namespace script {
namespace detail {

namespace {

// Each ClassInfo and EnumInfo sits behind a unique_ptr, so the raw pointers in byType, the
// ancestor and heir links and the function slots stay valid while the vectors grow. Those pointers
// end with a reset, which destroys the infos but keeps the sources.
struct Registry {
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::unordered_map<std::type_index, ClassInfo*> byType;
    std::vector<std::unique_ptr<EnumInfo>> enums;
    std::vector<void (*)()> sources;
    std::vector<std::string> sourceFiles; // beside sources
    std::size_t sourcesRun = 0;           // sources already run since the last reset
};

// Built on first use, so AddBindingSource can be called from static initializers in any order.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Runs only the sources added since the last run. With 5 sources and sourcesRun at 3, the sources
// at index 3 and 4 run; a second call does nothing.
void RunBindingSources() {
    Registry& registry = TheRegistry();
    while (registry.sourcesRun < registry.sources.size()) {
        // The count goes up before the source runs, so a nested call would carry on with the next
        // source and not repeat this one.
        registry.sources[registry.sourcesRun++]();
    }
}

const ClassInfo* Find(std::type_index type) {
    const Registry& registry = TheRegistry();
    auto found = registry.byType.find(type);
    return found == registry.byType.end() ? nullptr : found->second;
}

// The path from info up to target, or nullptr when target is not one of its bases.
const ClassInfo::Ancestor* AncestorOf(const ClassInfo* info, const ClassInfo* target) {
    // The path found here lists the up-casts to apply in order, starting from a pointer to info's
    // class.
    for (const auto& ancestor : info->ancestors) {
        if (ancestor.cls == target) {
            return &ancestor;
        }
    }
    return nullptr;
}

// A class is not listed among its own ancestors, hence the separate equality test.
bool IsA(const ClassInfo* info, const ClassInfo* target) {
    return info == target || AncestorOf(info, target) != nullptr;
}

// Resolves the base links of every class into ancestors, heirs and prototype parents. Bases are
// named by type, so their registrations may come in any order; this runs once all are known.
void LinkClasses() {
    Registry& registry = TheRegistry();
    const ClassInfo* engineObject = Find(std::type_index(typeid(engine::Object)));
    // The direct bases of each class: the named ones that are bound, then engine::Object when
    // it is bound and no named base is an engine object.
    std::unordered_map<const ClassInfo*, std::vector<std::pair<ClassInfo*, ClassInfo::BaseLink>>> direct;
    // This pass has to finish for every class before the next one starts: the ancestor walk below
    // reads the direct bases of other classes, and heirs are filled in by other classes.
    for (auto& info : registry.classes) {
        // Linking runs again for each DefineBindings, so old links are dropped first; otherwise
        // the heirs would pile up twice.
        info->ancestors.clear();
        info->heirs.clear();
        info->primaryBase = nullptr;
        auto& bases = direct[info.get()];
        bool reachesEngine = false;
        for (const auto& link : info->bases) {
            auto* base = const_cast<ClassInfo*>(Find(std::type_index(*link.type)));
            if (base == nullptr) {
                // An unbound base is logged and left out, and the class is still linked through
                // its remaining bases.
                engine::Log::Error("[script] " + info->name + " names a base that is not bound: " +
                                   std::string(engine::FullTypeName(*link.type)));
                continue;
            }
            bases.emplace_back(base, link);
            reachesEngine = reachesEngine || base->engineObject != nullptr;
        }
        // The engine link goes in last, so it becomes the primary base only when no named base is
        // bound.
        if (info->engineBase && engineObject != nullptr && !reachesEngine) {
            bases.emplace_back(const_cast<ClassInfo*>(engineObject), *info->engineBase);
        }
    }
    for (auto& info : registry.classes) {
        const auto& bases = direct[info.get()];
        // A script prototype chain is a single line, so one base is chosen as the parent. If the
        // first named base is unbound, the next bound one takes its place.
        if (!bases.empty()) {
            info->primaryBase = bases.front().first;
        }
        for (const auto& [base, link] : bases) {
            // Without a down-cast the base does not learn of this heir, so MostDerived cannot step
            // down this link. The upward path is not affected.
            if (link.down != nullptr) {
                base->heirs.push_back({info.get(), link.down});
            }
        }
        // Breadth first, so each ancestor is reached by its shortest path; a base reached twice
        // (a virtual base) gives the same object either way.
        std::vector<ClassInfo::Ancestor>& ancestors = info->ancestors;
        for (const auto& [base, link] : bases) {
            if (AncestorOf(info.get(), base) == nullptr) {
                ancestors.push_back({base, {link.up}});
            }
        }
        // The list grows while it is walked, so it is indexed and not iterated. For D with base B,
        // and B with base A, it starts as B with one cast; at i = 0 it gains A with the casts D to
        // B, then B to A.
        for (std::size_t i = 0; i < ancestors.size(); ++i) {
            for (const auto& [base, link] : direct[ancestors[i].cls]) {
                if (base == info.get() || AncestorOf(info.get(), base) != nullptr) {
                    continue;
                }
                // A copy, because the nearer ancestor keeps its own shorter path.
                auto path = ancestors[i].path;
                path.push_back(link.up);
                ancestors.push_back({base, std::move(path)});
            }
        }
    }
}

// The most derived bound class of the object at ptr (a pointer to info's class) that can be told
// from its runtime type; ptr is moved to that class.
const ClassInfo* MostDerived(const ClassInfo* info, void*& ptr) {
    // With no way to ask for the runtime type, the class the caller named is the best answer.
    if (info->dynamicType == nullptr) {
        return info;
    }
    const std::type_info& runtimeType = info->dynamicType(ptr);
    if (std::type_index(runtimeType) == info->type) {
        return info;
    }
    const ClassInfo* exact = Find(std::type_index(runtimeType));
    // The ancestor test makes sure the result can still be cast back up to info. A bound class
    // that is not linked to info is passed over in favour of the walk below.
    if (exact != nullptr && AncestorOf(exact, info) != nullptr) {
        // The whole object is of exactly that class.
        ptr = info->completeObject(ptr);
        return exact;
    }
    // The exact class is unbound or unlinked, so the walk goes down one heir at a time. If Base
    // and Mid are bound but the object is an unbound Leaf derived from Mid, the cast from Base to
    // Mid succeeds and the wrapper is made as a Mid.
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& heir : info->heirs) {
            if (void* down = heir.down(ptr)) {
                info = heir.cls;
                ptr = down;
                moved = true;
                // The remaining heirs belong to the class just left, so the search restarts with
                // the heirs of the new one.
                break;
            }
        }
    }
    return info;
}

// Runs during collection, so the owner is parked in the graveyard and not dropped here, where it
// could start a native destructor. An undefined slot means the object never got its entry.
void FinalizeNative(JS::GCContext*, JSObject* obj) {
    const JS::Value& slot = JS::GetReservedSlot(obj, 0);
    if (slot.isUndefined()) {
        return;
    }
    auto* entry = static_cast<Entry*>(slot.toPrivate());
    Core* core = entry->core;
    // This must come before the delete: it takes the entry out of the identity map and the table,
    // which would otherwise hold a dangling pointer. For an entry already released, the owner
    // pushed next is just an empty pointer.
    core->Forget(entry);
    core->graveyard.push_back(std::move(entry->owner));
    core->entries.erase(entry);
    delete entry;
}

const JSClassOps kNativeOps = {nullptr, nullptr,        nullptr, nullptr, nullptr,
                               nullptr, FinalizeNative, nullptr, nullptr, nullptr};

// Drops the one reference held by the script function; the Invoker itself lives on while others
// share it.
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

// The callee's slot 0 holds a raw Invoker pointer. The registry keeps it alive for bound members,
// and the holder object does so for functions from NewOwnedFunction.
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
    // Called without new, args has no construct request, and the class name in the message tells
    // the script which call was wrong.
    if (!args.isConstructing()) {
        return Throw(cx, info->name + " must be called with new");
    }
    if (!info->constructor) {
        return Throw(cx, info->name + " cannot be constructed from scripts");
    }
    return Dispatch(cx, *info->constructor, args);
}

// The function does not own data, which must outlive it. The result is unrooted, so the caller has
// to root it before anything else can trigger a collection.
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
    // For "NibGame.Sub.Foo" the loop steps through NibGame and Sub, and leaf becomes "Foo". A name
    // without a dot skips the loop and gives the global itself with the whole name as leaf.
    JS::RootedObject at(cx, global);
    std::size_t start = 0;
    for (std::size_t dot = dotted.find('.'); dot != std::string::npos; dot = dotted.find('.', start)) {
        const std::string part = dotted.substr(start, dot - start);
        JS::RootedValue next(cx);
        if (!JS_GetProperty(cx, at, part.c_str(), &next)) {
            return nullptr;
        }
        // An object already there is reused, so classes with the same prefix share one namespace
        // object. Anything that is not an object is replaced.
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

// Attributes of 0 leave the method out of for-in loops, yet scripts can still overwrite it.
bool DefineMethod(JSContext* cx, JS::HandleObject target, const Invoker& invoker) {
    JS::RootedObject fn(cx, NewFunction(cx, InvokeNative, invoker.name, &invoker));
    return fn && JS_DefineProperty(cx, target, invoker.name.c_str(), fn, 0);
}

bool DefineAccessor(JSContext* cx, JS::HandleObject target, const ClassInfo::Property& property) {
    JS::RootedObject getter(cx, NewFunction(cx, InvokeNative, property.name, property.get.get()));
    JS::RootedObject setter(cx);
    if (property.set) {
        setter = NewFunction(cx, InvokeNative, property.name, property.set.get());
    }
    // A missing setter is a failure only when the property has one; otherwise the null setter
    // makes the property read-only.
    return getter && (!property.set || setter) &&
           JS_DefineProperty(cx, target, property.name.c_str(), getter, setter, JSPROP_ENUMERATE);
}

// The entry behind v when v is a native wrapper, else nullptr.
Entry* EntryOf(JS::HandleValue v) {
    // The class comparison is what makes the cast below valid: only objects of kNativeClass carry
    // an Entry in slot 0.
    if (!v.isObject() || JS::GetClass(&v.toObject()) != &kNativeClass) {
        return nullptr;
    }
    return static_cast<Entry*>(JS::GetReservedSlot(&v.toObject(), 0).toPrivate());
}

// Symbol.hasInstance of a bound class: a wrapper is an instance of every base of its class (the
// prototype chain has only the first); other values are asked the ordinary way.
bool HasInstanceNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const auto* info =
        static_cast<const ClassInfo*>(js::GetFunctionNativeReserved(&args.callee(), 0).toPrivate());
    // With C bound to bases A and B, the prototype chain runs from C to A only, but IsA also finds
    // B, so "c instanceof B" is true. A released wrapper still answers, since its class is kept.
    if (const Entry* entry = EntryOf(args.get(0))) {
        args.rval().setBoolean(IsA(entry->cls, info));
        return true;
    }
    bool is = false;
    if (args.thisv().isObject()) {
        JS::RootedObject ctor(cx, &args.thisv().toObject());
        if (!JS::OrdinaryHasInstance(cx, ctor, args.get(0), &is)) {
            return false;
        }
    }
    args.rval().setBoolean(is);
    return true;
}

// A component also counts as dead when it has no owner or its owner was destroyed, even if it is
// not marked destroyed itself. HasOwner is asked first, before Owner is used.
bool IsDead(engine::Object* obj) {
    if (obj->IsDestroyed()) {
        return true;
    }
    auto* component = dynamic_cast<engine::Component*>(obj);
    return component != nullptr && (!component->HasOwner() || component->Owner().IsDestroyed());
}

} // namespace

// One slot holds the Entry. Foreground finalizing keeps FinalizeNative on the runtime's own
// thread, where it changes the core's containers without a lock.
const JSClass kNativeClass = {"NativeObject", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                              &kNativeOps,    nullptr,
                              nullptr,        nullptr};

// Registering a type twice returns the first info and ignores the new name, so several
// registrations can add to one class.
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

// Enums are matched by name, not by type, so two registrations under one name share a single
// EnumInfo.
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

// Finding the existing Invoker by name is how several native overloads gather behind one script
// function.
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
    return Find(type);
}

const std::string& ClassName(const ClassInfo* info) {
    return info->name;
}

// The first overload, in registration order, that fits both the argument count and the types wins.
// Given one form for 1 argument and one for 2 to 3, a call with 2 skips the first; a call with 4
// fits neither and throws.
bool Dispatch(JSContext* cx, const Invoker& invoker, const JS::CallArgs& args) {
    if (invoker.overloads.size() == 1) {
        // A single form takes missing arguments as undefined and ignores extra ones.
        return invoker.overloads.front().call(cx, args);
    }
    const Invoker::Overload* byArity = nullptr;
    for (const auto& overload : invoker.overloads) {
        if (args.length() < overload.minArity || args.length() > overload.arity) {
            continue;
        }
        if (overload.matches(cx, args)) {
            return overload.call(cx, args);
        }
        // Remembers the first overload that fits by count alone. It is called when none matches by
        // type, so the final error is kept for a wrong argument count.
        if (byArity == nullptr) {
            byArity = &overload;
        }
    }
    if (byArity != nullptr) {
        return byArity->call(cx, args);
    }
    return Throw(cx, invoker.name + ": no overload takes " + std::to_string(args.length()) + " arguments");
}

// The function points at the Invoker without owning it, so a hidden holder object carries the
// shared_ptr and its finalizer drops it.
JSObject* NewOwnedFunction(JSContext* cx, std::shared_ptr<Invoker> invoker) {
    JS::RootedObject holder(cx, JS_NewObject(cx, &kHolderClass));
    if (!holder) {
        return nullptr;
    }
    auto* owned = new std::shared_ptr<Invoker>(std::move(invoker));
    // From here the holder is responsible for the reference; if making the function fails,
    // collecting the holder frees it.
    JS::SetReservedSlot(holder, 0, JS::PrivateValue(owned));
    JS::RootedObject fn(cx, NewFunction(cx, InvokeNative, (*owned)->name, owned->get()));
    if (!fn) {
        return nullptr;
    }
    // The function's second slot keeps the holder reachable, so the Invoker lives at least as long
    // as the function.
    js::SetFunctionNativeReserved(fn, 1, JS::ObjectValue(*holder));
    return fn;
}

bool WrapNative(JSContext* cx, const ClassInfo* info, void* ptr, std::shared_ptr<void> owner,
                JS::MutableHandleValue out) {
    Core* core = CoreOf(cx);
    // The whole object's address is the same from any of its bases.
    void* key = info->completeObject != nullptr ? info->completeObject(ptr) : ptr;
    auto found = core->identity.find(key);
    if (found != core->identity.end()) {
        Entry* entry = found->second;
        // An address alone does not prove identity: a struct and its first member can share one.
        // If the known entry is released or of an unrelated class, a new wrapper is made and takes
        // over the key.
        if (!entry->released && IsA(entry->cls, info)) {
            if (JSObject* wrapper = entry->wrapper) {
                // An object first wrapped before any shared_ptr owned it has a wrapper without an
                // owner. Each later wrap tries again to obtain one.
                if (!entry->owner && !owner && entry->engineObject != nullptr) {
                    owner = entry->engineObject->weak_from_this().lock();
                }
                if (!entry->owner && owner) {
                    entry->owner = std::move(owner);
                }
                out.setObject(*wrapper);
                return true;
            }
        }
    }
    // Both info and ptr may change here, so everything below, from the engine pointer to the
    // prototype, has to use the new pair.
    info = MostDerived(info, ptr);
    engine::Object* engineObject = info->engineObject != nullptr ? info->engineObject(ptr) : nullptr;
    if (!owner && engineObject != nullptr) {
        // When no shared_ptr owns the object, lock gives an empty pointer and the wrapper does not
        // keep the object alive.
        owner = engineObject->weak_from_this().lock();
    }
    JS::RootedObject proto(cx, core->ProtoFor(info));
    if (!proto) {
        return false;
    }
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kNativeClass, proto));
    if (!obj) {
        return false;
    }
    // The entry is made only after the script objects exist, so the failure returns above have
    // nothing to undo.
    auto* entry = new Entry;
    entry->core = core;
    entry->ptr = ptr;
    entry->key = key;
    entry->owner = std::move(owner);
    entry->cls = info;
    entry->engineObject = engineObject;
    entry->wrapper = obj;
    // Taken before the push_back, so it is exactly the position the entry will get. Forget relies
    // on it.
    entry->tableIndex = core->table.size();
    JS::SetReservedSlot(obj, 0, JS::PrivateValue(entry));
    core->entries.insert(entry);
    core->table.push_back(entry);
    core->identity[key] = entry;
    out.setObject(*obj);
    return true;
}

// Null and undefined succeed with a null ptr, so a true result does not promise an object. On
// success ptr points to info's class, whichever class the wrapper was made for.
bool UnwrapNative(JSContext* cx, JS::HandleValue v, const ClassInfo* info, void*& ptr,
                  std::shared_ptr<void>* owner) {
    ptr = nullptr;
    if (v.isNullOrUndefined()) {
        return true;
    }
    Entry* entry = EntryOf(v);
    if (entry == nullptr) {
        return Throw(cx, "expected a " + info->name);
    }
    if (entry->released) {
        return Throw(cx, "the " + entry->cls->name + " was destroyed and released");
    }
    ptr = entry->ptr;
    if (entry->cls != info) {
        const ClassInfo::Ancestor* ancestor = AncestorOf(entry->cls, info);
        if (ancestor == nullptr) {
            ptr = nullptr;
            return Throw(cx, "expected a " + info->name + ", got a " + entry->cls->name);
        }
        // Each cast expects the pointer the previous one returned, and a cast may shift the
        // address, so the order of the path matters.
        for (auto up : ancestor->path) {
            ptr = up(ptr);
        }
    }
    if (owner != nullptr) {
        *owner = entry->owner;
    }
    return true;
}

// Accepts null and undefined, just as UnwrapNative does, while a released wrapper matches no
// class.
bool IsNative(JS::HandleValue v, const ClassInfo* info) {
    if (v.isNullOrUndefined()) {
        return true;
    }
    const Entry* entry = EntryOf(v);
    return info != nullptr && entry != nullptr && !entry->released && IsA(entry->cls, info);
}

bool IsReleasedNative(JS::HandleValue v) {
    const Entry* entry = EntryOf(v);
    return entry != nullptr && entry->released;
}

// Builds a class's script objects once and caches them. The primary base is built first by
// recursion, so classes may be asked for in any order.
JSObject* Core::ProtoFor(const ClassInfo* info) {
    auto found = protos.find(info);
    if (found != protos.end()) {
        return found->second->proto;
    }
    // The primary base's prototype and constructor are the parents of this class's own.
    JS::RootedObject baseProto(cx);
    JS::RootedObject baseCtor(cx);
    if (info->primaryBase != nullptr) {
        baseProto = ProtoFor(info->primaryBase);
        if (!baseProto) {
            return nullptr;
        }
        baseCtor = protos.at(info->primaryBase)->ctor;
    }
    JS::RootedObject g(cx, global->get());
    std::string leaf;
    JS::RootedObject parent(cx, Namespace(cx, g, info->name, leaf));
    JS::RootedObject proto(cx, JS_NewPlainObject(cx));
    JS::RootedObject ctor(cx, NewFunction(cx, ConstructNative, leaf, info, JSFUN_CONSTRUCTOR));
    JS::RootedObject hasInstance(cx, NewFunction(cx, HasInstanceNative, "[Symbol.hasInstance]", info));
    if (!parent || !proto || !ctor || !hasInstance) {
        return nullptr;
    }
    // Linking the prototypes passes on instance members; linking the constructors lets scripts
    // reach the base's statics through the derived class.
    if (baseProto && (!JS_SetPrototype(cx, proto, baseProto) || !JS_SetPrototype(cx, ctor, baseCtor))) {
        return nullptr;
    }
    // Members of the bases off the prototype chain are defined on this prototype, unless a
    // nearer class (this one or one on the chain of bound prototypes) has a member of that name.
    auto wanted = [&](const ClassInfo* from, const std::string& name, bool& want) {
        bool has = false;
        // For the class's own members the loop does not run, so they are defined without a check.
        // For C with bases A and B that both have "name", the walk finds it on A's prototype and
        // B's version is not copied.
        for (const ClassInfo* cls = info; from != info && cls != nullptr && !has; cls = cls->primaryBase) {
            JS::RootedObject at(cx, cls == info ? proto.get() : protos.at(cls)->proto.get());
            if (!JS_HasOwnProperty(cx, at, name.c_str(), &has)) {
                return false;
            }
        }
        want = !has;
        return true;
    };
    auto defineMembers = [&](const ClassInfo* from) {
        bool want = true;
        for (const auto& invoker : from->methods) {
            if (!wanted(from, invoker->name, want) || (want && !DefineMethod(cx, proto, *invoker))) {
                return false;
            }
        }
        for (const auto& property : from->properties) {
            if (!property.isStatic &&
                (!wanted(from, property.name, want) || (want && !DefineAccessor(cx, proto, property)))) {
                return false;
            }
        }
        return true;
    };
    // Own members go first, so that the checks for the bases find them. Ancestors then follow
    // nearest first, and the nearest definition of a name stays.
    if (!defineMembers(info)) {
        return nullptr;
    }
    for (const auto& ancestor : info->ancestors) {
        // A class with ancestors also has a primary base, so IsA gets no null here. Ancestors on
        // the chain are inherited and need no copies.
        const bool onChain = IsA(info->primaryBase, ancestor.cls);
        if (!onChain && !defineMembers(ancestor.cls)) {
            return nullptr;
        }
    }
    for (const auto& invoker : info->statics) {
        if (!DefineMethod(cx, ctor, *invoker)) {
            return nullptr;
        }
    }
    for (const auto& property : info->properties) {
        if (property.isStatic && !DefineAccessor(cx, ctor, property)) {
            return nullptr;
        }
    }
    JS::RootedId hasInstanceKey(cx, JS::GetWellKnownSymbolKey(cx, JS::SymbolCode::hasInstance));
    // Defined and not assigned, because the inherited Symbol.hasInstance of functions is read-only
    // and an assignment would not take effect.
    if (!JS_DefinePropertyById(cx, ctor, hasInstanceKey, hasInstance, 0) ||
        !JS_DefineProperty(cx, ctor, "prototype", proto, JSPROP_PERMANENT | JSPROP_READONLY) ||
        !JS_DefineProperty(cx, proto, "constructor", ctor, 0) ||
        !JS_DefineProperty(cx, parent, leaf.c_str(), ctor, JSPROP_ENUMERATE)) {
        return nullptr;
    }
    // Cached only after every step has succeeded, so a class that failed is built again on the
    // next request.
    protos.emplace(info, std::make_unique<ClassObjects>(cx, proto, ctor));
    return proto;
}

// The order matters: linking needs every class registered, and ProtoFor needs the links. A class
// or enum that fails is reported and the rest are still defined.
void Core::DefineBindings() {
    RunBindingSources();
    LinkClasses();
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
        // Freezing comes after the values are in, since a frozen object takes no new properties;
        // from then on scripts cannot change the enum.
        if (!ok || !JS_FreezeObject(cx, values) ||
            !JS_DefineProperty(cx, parent, leaf.c_str(), values, JSPROP_ENUMERATE)) {
            ReportPending(cx);
        }
    }
}

void Core::Forget(Entry* entry) {
    auto found = identity.find(entry->key);
    // A newer wrapper may have taken over this address, and its mapping must stay.
    if (found != identity.end() && found->second == entry) {
        identity.erase(found);
    }
    // A released entry has already left the table, and its old index may now belong to another
    // entry.
    if (entry->released || entry->tableIndex >= table.size() || table[entry->tableIndex] != entry) {
        return;
    }
    // Removal by swapping avoids shifting the table: forgetting a in [a, b, c] gives [c, b] with
    // c's index set to 0. If the entry is itself the last, it is written over itself and popped.
    Entry* last = table.back();
    table[entry->tableIndex] = last;
    last->tableIndex = entry->tableIndex;
    table.pop_back();
    entry->released = true;
}

// Cuts the wrapper off from its object while the script may still hold it. The Entry stays until
// the finalizer deletes it, which lets UnwrapNative report the release instead of using a stale
// pointer.
void Core::Release(Entry* entry) {
    Forget(entry);
    entry->ptr = nullptr;
    entry->engineObject = nullptr;
    graveyard.push_back(std::move(entry->owner));
}

// Checks at most step entries per call and goes on from cursor next time, spreading the work. With
// 10 live entries and a step of 4, the calls cover 0 to 3, 4 to 7, then 8, 9, 0 and 1.
void Core::CheckNativeObjects(int step) {
    for (int i = 0; i < step && !table.empty(); ++i) {
        if (cursor >= table.size()) {
            cursor = 0;
        }
        Entry* entry = table[cursor];
        // Entries without an engine object are not released here; they stay until their wrapper is
        // collected.
        if (entry->engineObject != nullptr && IsDead(entry->engineObject)) {
            Release(entry); // the last entry moves into this slot and is checked next
            continue;
        }
        ++cursor;
    }
    // This also frees the owners that finalizers have parked since the last flush.
    FlushGraveyard();
}

void Core::FlushGraveyard() {
    // The list is moved out first, because a destructor may cause more owners to be parked. Those
    // land in the emptied graveyard and wait for the next flush.
    auto dead = std::move(graveyard);
    graveyard.clear();
    dead.clear(); // native destructors run here, outside any collection
}

} // namespace detail

// Only records the source; it runs later, from DefineBindings or ListRegisteredBindings. The
// constant result lets a call serve as the initializer of a static variable.
bool AddBindingSource(void (*source)(), const char* file) {
    auto& registry = detail::TheRegistry();
    registry.sources.push_back(source);
    registry.sourceFiles.emplace_back(file);
    return true;
}

// Works without a script runtime, since it registers classes but does not link them. The sources
// it runs count as done, so a later DefineBindings does not run them again. The names are copies
// and outlast a reset.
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

// Classes registered outside a source (a test's own) go; the sources' classes come back with the
// next runtime. A runtime points into the registry, so none may live across the reset.
NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    auto& registry = detail::TheRegistry();
    // The type map points into classes, so the two are cleared together.
    registry.classes.clear();
    registry.byType.clear();
    registry.enums.clear();
    // The sources themselves are kept, and a count of zero makes the next RunBindingSources go
    // through all of them again.
    registry.sourcesRun = 0;
})

} // namespace script
