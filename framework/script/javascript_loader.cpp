/*
 * Resolves module paths by asking the added loaders in turn, with Contains deciding which one
 * answers for both the existence check and the read.
 */
#include "framework/script/javascript_loader.h"

namespace MirelFramework::Js {

void JavaScriptLoader::AddLoader(std::shared_ptr<IScriptLoader> loader) {
    // Null loaders are dropped here because the loops below dereference every element unchecked.
    if (loader) {
        loaders_.push_back(std::move(loader));
    }
}

bool JavaScriptLoader::FileExists(const std::string& filepath) {
    for (const auto& loader : loaders_) {
        if (loader->Contains(filepath)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> JavaScriptLoader::ReadFile(const std::string& filepath, std::string& debugpath) {
    for (const auto& loader : loaders_) {
        if (loader->Contains(filepath)) {
            // Path and text come from the same loader.
            debugpath = loader->GetDebugPath(filepath);
            return loader->ReadFile(filepath);
        }
    }
    debugpath.clear();
    // No loader has it: the runtime then reports "module not found".
    return std::nullopt;
}

} // namespace MirelFramework::Js
