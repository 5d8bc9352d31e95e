/*
 * Keeps the process-wide list of types and answers lookups by name, type and interface. Register
 * builds a TypeInfo, fills its factories through AddInterface and passes it to Add, which rejects
 * conflicts and takes ownership. The maps point into the owning list and entries are never
 * removed, so returned pointers hold until the registry is destroyed at exit.
 */
#include "platform/engine/type_registry.h"

#include "platform/engine/errors.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

struct Registry {
    // Owned through pointers so that a TypeInfo keeps its address when the vector grows.
    std::vector<std::unique_ptr<TypeInfo>> types;
    // std::less<> allows a lookup by string_view without building a string.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::map<std::type_index, const TypeInfo*> byType;
};

// Built on first use, so registrations from any translation unit's static initialisers find it.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

bool TypeInfo::Implements(std::type_index iface) const {
    // The type itself matches too, because Register adds it as its own first entry.
    return std::any_of(factories_.begin(), factories_.end(),
                       [&](const Factories& entry) { return entry.iface == iface; });
}

void TypeInfo::AddInterface(Factories factories, bool listed) {
    // The first entry for an interface wins. Since T is added unlisted before the others, naming T
    // among its own interfaces does not list it.
    if (Implements(factories.iface)) {
        return;
    }
    if (listed) {
        interfaces_.push_back(factories.iface);
    }
    factories_.push_back(factories);
}

TypeInfo::Factory TypeInfo::FactoryFor(std::type_index iface) const {
    for (const Factories& entry : factories_) {
        if (entry.iface == iface) {
            // May itself be null: an abstract type has entries without factories.
            return entry.unique;
        }
    }
    return nullptr;
}

TypeInfo::SharedFactory TypeInfo::SharedFactoryFor(std::type_index iface) const {
    for (const Factories& entry : factories_) {
        if (entry.iface == iface) {
            return entry.shared;
        }
    }
    return nullptr;
}

const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    Registry& registry = TheRegistry();
    // Both lookups come before any change, so a throw leaves the registry as it was.
    const auto named = registry.byName.find(info->Name());
    const auto typed = registry.byType.find(info->Type());
    // A repeat returns the first registration and drops the new info, including any interfaces
    // only the repeat named.
    if (named != registry.byName.end() && typed != registry.byType.end() && named->second == typed->second) {
        return *named->second;
    }
    if (named != registry.byName.end()) {
        throw ArgumentError("TypeRegistry: the name \"" + info->Name() +
                            "\" is already registered for another type");
    }
    if (typed != registry.byType.end()) {
        throw ArgumentError("TypeRegistry: \"" + info->Name() + "\" is already registered as \"" +
                            typed->second->Name() + "\"");
    }
    // Taken before the move below empties info.
    const TypeInfo* added = info.get();
    registry.types.push_back(std::move(info));
    registry.byName.emplace(added->Name(), added);
    registry.byType.emplace(added->Type(), added);
    return *added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const Registry& registry = TheRegistry();
    const auto it = registry.byName.find(name);
    return it != registry.byName.end() ? it->second : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    const Registry& registry = TheRegistry();
    const auto it = registry.byType.find(type);
    return it != registry.byType.end() ? it->second : nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::AllTypes() {
    std::vector<const TypeInfo*> all;
    for (const auto& info : TheRegistry().types) {
        all.push_back(info.get());
    }
    return all;
}

std::vector<const TypeInfo*> TypeRegistry::ImplementationsOf(std::type_index iface) {
    std::vector<const TypeInfo*> found;
    for (const auto& info : TheRegistry().types) {
        // Abstract types and the interface's own registration are included; callers filter them.
        if (info->Implements(iface)) {
            found.push_back(info.get());
        }
    }
    return found;
}

} // namespace engine
