#pragma once
// The loader of the script bridge's own built-in modules, read from the engine resources.

#include <map>
#include <memory>
#include <string>

#include "framework/script/iscript_loader.h"
#include "platform/engine/resources.h"

namespace MirelFramework::Js {

// Serves the bridge's built-in modules. They are engine resources under the folder kResourceFolder
// ("js-builtin/"), named by the module path without its ".cjs" or ".mjs" suffix; no other engine
// resource (such as "setting" or "deployment") is ever served.
class PuertsBuiltinScriptLoader : public IScriptLoader {
public:
    // The resources folder holding the built-in modules.
    static constexpr const char* kResourceFolder = "js-builtin";

    // puertsRoot: the bridge's folder in the project, shown in debug paths.
    explicit PuertsBuiltinScriptLoader(std::string puertsRoot);

    // The module path as a resource name: without a last ".cjs" or ".mjs".
    static std::string ResourceName(const std::string& filepath);

    // Cached, or found in the resources (then cached under filepath); a miss is not cached.
    bool Contains(const std::string& filepath) override;
    // PuertsRoot/Runtime/Resources/filepath.
    std::string GetDebugPath(const std::string& filepath) override;
    // The cached asset's text; empty when Contains was not asked first or said no.
    std::string ReadFile(const std::string& filepath) override;

    const std::string& PuertsRoot() const { return puertsRoot_; }
    // Requested path to the text asset found for it.
    const std::map<std::string, std::shared_ptr<engine::TextAsset>>& cache() const { return cache_; }

private:
    std::map<std::string, std::shared_ptr<engine::TextAsset>> cache_;
    std::string puertsRoot_;
};

} // namespace MirelFramework::Js
