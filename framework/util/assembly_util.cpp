/*
 * Groups the registered types into named units by reading namespaces out of their demangled names.
 * LoadedAssemblies builds the whole grouping anew, GetAssembly picks one unit from it, and
 * GetTypes keeps that unit's types in a process-wide cache, which GetAssignableTypes filters. The
 * cache has no lock.
 */
#include "framework/util/assembly_util.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "platform/engine/errors.h"
#include "platform/engine/process_state.h"
#include "platform/engine/type_registry.h"

namespace MirelFramework {
namespace {

struct TypeCache {
    std::size_t registeredCount = 0; // the registry's size when the entries were made
    std::unordered_map<std::string, std::vector<const engine::TypeInfo*>> byName;
};

TypeCache& Cache() {
    static TypeCache cache;
    return cache;
}

// The namespace parts of a full type name before the type's own name, template arguments skipped.
std::vector<std::string_view> NamespaceParts(std::string_view full) {
    // The parts are views into the caller's text, which must outlive them.
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    // "NibGame::Editor::Tool" gives "NibGame" and "Editor"; the last name is never pushed because
    // no "::" follows it. In "A::Box<B::C>" the inner "::" sits at depth 1, so only "A" is
    // returned.
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<' || full[i] == '(') {
            ++depth;
        } else if (full[i] == '>' || full[i] == ')') {
            --depth;
        } else if (depth == 0 && full[i] == ':' && full[i + 1] == ':') {
            parts.push_back(full.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    return parts;
}

// The readable full name of a mangled type name.
std::string Demangle(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // A name that cannot be demangled is used as it is; it holds no "::", so its type lands in the
    // "Global" unit.
    std::string full = status == 0 && demangled != nullptr ? demangled : mangled;
    // __cxa_demangle allocates the text with malloc, so it is freed here after the copy; freeing
    // null does nothing.
    std::free(demangled);
    return full;
}

} // namespace

std::string AssemblyUtil::UnitNameOf(std::type_index type) {
    const std::string full = Demangle(type.name());
    const std::vector<std::string_view> parts = NamespaceParts(full);
    if (parts.empty()) {
        return std::string(kGlobalAssembly);
    }
    std::string name(parts[0]);
    // Only the second part counts: "NibGame::Tools::Editor::X" stays in "NibGame".
    if (parts.size() > 1 && parts[1] == "Editor") {
        name += ".Editor";
    }
    return name;
}

std::vector<Assembly> AssemblyUtil::LoadedAssemblies() {
    std::vector<Assembly> units;
    for (const engine::TypeInfo* info : engine::TypeRegistry::AllTypes()) {
        const std::string unit = UnitNameOf(info->Type());
        auto it = std::find_if(units.begin(), units.end(), [&](const Assembly& a) { return a.name == unit; });
        if (it == units.end()) {
            units.push_back({unit, {}});
            // push_back may move the elements and invalidate the iterator, so it is taken again.
            it = units.end() - 1;
        }
        it->types.push_back(info);
    }
    return units;
}

Assembly AssemblyUtil::GetAssembly(std::string_view assemblyName) {
    for (Assembly& unit : LoadedAssemblies()) {
        if (unit.name == assemblyName) {
            // The list is a temporary that ends with this call, so the unit can be moved out
            // instead of copied.
            return std::move(unit);
        }
    }
    throw engine::ArgumentError("No assembly named \"" + std::string(assemblyName) + "\" is loaded");
}

std::vector<const engine::TypeInfo*> AssemblyUtil::GetTypes(const std::string& assemblyName) {
    TypeCache& cache = Cache();
    const std::size_t registered = engine::TypeRegistry::AllTypes().size();
    // A new type may belong to any unit, so a changed count drops every entry: with 40 types at
    // caching and 42 now, each unit is rebuilt when next asked for.
    if (registered != cache.registeredCount) {
        cache.byName.clear();
        cache.registeredCount = registered;
    }
    if (auto it = cache.byName.find(assemblyName); it != cache.byName.end()) {
        // The caller gets a copy, which stays valid when the cache is cleared later.
        return it->second;
    }
    Assembly unit = GetAssembly(assemblyName);
    return cache.byName.emplace(assemblyName, std::move(unit.types)).first->second;
}

std::vector<const engine::TypeInfo*> AssemblyUtil::GetAssignableTypes(const std::string& assemblyName,
                                                                      std::type_index parentType) {
    std::vector<const engine::TypeInfo*> out;
    for (const engine::TypeInfo* info : GetTypes(assemblyName)) {
        if (info->Implements(parentType)) {
            out.push_back(info);
        }
    }
    return out;
}

std::size_t AssemblyUtil::CachedCount() {
    return Cache().byName.size();
}

// Assigning a fresh cache takes the count back to 0 together with the entries.
NIB_PROCESS_RESET(engine::ResetStage::State, [] { Cache() = TypeCache{}; })

} // namespace MirelFramework
