/*
 * Serves built-in modules in two steps. Contains loads a text asset and caches it under the
 * requested path; ReadFile then answers from that cache alone and never loads.
 */
#include "framework/script/puerts_builtin_script_loader.h"

namespace MirelFramework::Js {

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

PuertsBuiltinScriptLoader::PuertsBuiltinScriptLoader(std::string puertsRoot)
    : puertsRoot_(std::move(puertsRoot)) {}

std::string PuertsBuiltinScriptLoader::ResourceName(const std::string& filepath) {
    // Both suffixes are four characters long, so "a/b.mjs" becomes "a/b". One suffix at most is
    // cut: "a.mjs.cjs" becomes "a.mjs".
    if (EndsWith(filepath, ".cjs") || EndsWith(filepath, ".mjs")) {
        return filepath.substr(0, filepath.size() - 4);
    }
    return filepath;
}

bool PuertsBuiltinScriptLoader::Contains(const std::string& filepath) {
    if (cache_.count(filepath) != 0) {
        return true;
    }
    auto asset = engine::Resources::LoadText(std::string(kResourceFolder) + "/" + ResourceName(filepath));
    if (!asset) {
        return false;
    }
    // The key keeps the suffix, so "a.cjs" and "a.mjs" load the same resource name but get
    // separate entries.
    cache_.emplace(filepath, std::move(asset));
    return true;
}

std::string PuertsBuiltinScriptLoader::GetDebugPath(const std::string& filepath) {
    return puertsRoot_ + "/Runtime/Resources/" + filepath;
}

std::string PuertsBuiltinScriptLoader::ReadFile(const std::string& filepath) {
    auto found = cache_.find(filepath);
    return found == cache_.end() ? std::string() : found->second->bytes();
}

} // namespace MirelFramework::Js
