#pragma once
// Code units ("assemblies") over the type registry. A registered type belongs to the unit named
// after the outermost namespace of its full name ("MirelFramework::DefaultHttp" -> "MirelFramework");
// a type in an "Editor" namespace right below it belongs to the editor variant
// ("NibGame::Editor::Tool" -> "NibGame.Editor"), and a type outside any namespace to "Global".
// Main thread only.

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {
class TypeInfo;
}

namespace MirelFramework {

// One code unit: its name and its registered types in registration order.
struct Assembly {
    std::string name;
    std::vector<const engine::TypeInfo*> types;
};

// Static lookups of code units and their types.
class AssemblyUtil {
public:
    // The framework's unit and its editor variant.
    static constexpr std::string_view kFrameworkAssembly = "MirelFramework";
    static constexpr std::string_view kFrameworkEditorAssembly = "MirelFramework.Editor";
    // The game's default unit and its editor variant.
    static constexpr std::string_view kGameAssembly = "NibGame";
    static constexpr std::string_view kGameEditorAssembly = "NibGame.Editor";
    // The unit of types outside any namespace.
    static constexpr std::string_view kGlobalAssembly = "Global";

    // The unit a type belongs to (see the top of this header); registered or not.
    static std::string UnitNameOf(std::type_index type);
    // Every unit that has registered types, in the order of each unit's first registration.
    static std::vector<Assembly> LoadedAssemblies();
    // The unit of that exact name. Throws engine::ArgumentError when there is none.
    static Assembly GetAssembly(std::string_view assemblyName);
    // The unit's types, cached by name (the cache is dropped when more types register). Throws as
    // GetAssembly; a missing unit is not cached.
    static std::vector<const engine::TypeInfo*> GetTypes(const std::string& assemblyName);
    // The unit's types that are parentType or implement it, in the unit's order.
    static std::vector<const engine::TypeInfo*> GetAssignableTypes(const std::string& assemblyName,
                                                                   std::type_index parentType);
    // How many units are cached; for tests.
    static std::size_t CachedCount();
};

} // namespace MirelFramework
