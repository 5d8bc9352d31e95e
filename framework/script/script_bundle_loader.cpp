/*
 * Turns a module path into an asset path and passes the existence check and the load to the
 * resource module, keeping no text itself.
 */
#include "framework/script/script_bundle_loader.h"

#include "framework/res/asset_handle.h"
#include "framework/res/imirel_res.h"
#include "platform/engine/resources.h"

namespace MirelFramework::Js {

bool ScriptBundleLoader::Contains(const std::string& filepath) {
    return mirelRes_ != nullptr && mirelRes_->IsAssetExist(AssetPath(filepath));
}

std::string ScriptBundleLoader::GetDebugPath(const std::string& filepath) {
    return "GameRes/Js/" + filepath;
}

std::string ScriptBundleLoader::ReadFile(const std::string& filepath) {
    if (mirelRes_ == nullptr) {
        return {};
    }
    auto handle = mirelRes_->LoadAsset(AssetPath(filepath), AssetLoadType::Main);
    if (!handle) {
        return {};
    }
    // The load must finish before the asset object is read.
    handle->LoadSync();
    // An asset of another type casts to null and yields an empty string.
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(handle->AssetObject());
    return text ? text->bytes() : std::string();
}

} // namespace MirelFramework::Js
