#pragma once
// AssetHandle: the one handle of an asset path that every caller shares. It loads through its
// provider; after Unload it is detached: it answers none and its loads fail at once.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/res/asset_load_status.h"
#include "platform/engine/async_operation.h"
#include "platform/engine/object.h"

namespace MirelFramework {

class AssetHandle;
class BaseAssetProvider;

// What LoadAsync() returns to await: done when the handle's load has ended.
class AssetLoadTask : public engine::AsyncOperation {
public:
    explicit AssetLoadTask(std::shared_ptr<AssetHandle> handle) : handle_(std::move(handle)) {}
    const std::shared_ptr<AssetHandle>& Handle() const { return handle_; }
    void Resolve() { Complete(); }

private:
    std::shared_ptr<AssetHandle> handle_;
};

class AssetHandle : public std::enable_shared_from_this<AssetHandle> {
public:
    AssetHandle(std::shared_ptr<BaseAssetProvider> provider, const std::type_info* assetType);

    // Loads now when not loaded; a running asynchronous load is finished first. Ends Loaded or Failed.
    void LoadSync();
    // Calls back when the load ends (at once when already ended) and starts one from None or Failed.
    void LoadAsync(OnAssetLoadCompleteDelegate callback);
    // The same as a task to await; it resolves with the handle's load.
    std::shared_ptr<AssetLoadTask> LoadAsync();

    // True when Loaded (a failed load is not done).
    bool IsDone() const;
    const std::string& AssetPath() const;
    AssetLoadStatus States() const;
    float Progress() const;
    std::shared_ptr<engine::Object> AssetObject() const;
    // The sub-assets, or null when none are loaded.
    const std::vector<std::shared_ptr<engine::Object>>* AllAssets() const;
    std::optional<std::string> RawFilePath() const;
    // The type given at construction (null: any).
    const std::type_info* AssetType() const { return assetType_; }

    // Gives the load back, resets the provider and detaches this handle.
    void Unload();
    bool IsDetached() const { return provider_ == nullptr; }
    // Run after Unload (the module drops its cache entry there).
    void SetUnloadHook(std::function<void(AssetHandle&)> hook) { unloadHook_ = std::move(hook); }

private:
    std::shared_ptr<BaseAssetProvider> provider_;
    const std::type_info* assetType_;
    std::string path_; // for the failure line of a detached handle
    std::function<void(AssetHandle&)> unloadHook_;
};

} // namespace MirelFramework
