/*
 * Passes loads, state queries and unloading on to a provider; the handle itself holds no load
 * state. The provider's status decides what a load call does, so calls made while a load runs join
 * it instead of starting a second one. Unload ends the link for good: from then on the queries
 * return empty defaults and loads log a failure instead of starting.
 */
#include "framework/res/asset_handle.h"

#include "framework/log/flog.h"
#include "framework/res/asset_providers.h"

namespace MirelFramework {
namespace {

// AssetPath returns a reference, so the empty answer of a detached handle needs a string that
// outlives the call.
const std::string kNoPath;

} // namespace

AssetHandle::AssetHandle(std::shared_ptr<BaseAssetProvider> provider, const std::type_info* assetType)
    : provider_(std::move(provider)), assetType_(assetType),
      path_(provider_ ? provider_->AssetPath : std::string()) {}

void AssetHandle::LoadSync() {
    if (!provider_) {
        FLog::E("[AssetProvider] Load Asset Failed => [" + path_ + "] (handle released)");
        return;
    }
    switch (provider_->Status) {
    case AssetLoadStatus::Loaded:
        return;
    case AssetLoadStatus::Loading:
        // Never return with no asset while a load is pending: finish the running one now.
        provider_->WaitForCompletion();
        return;
    case AssetLoadStatus::None:
    case AssetLoadStatus::Failed:
        provider_->Load(false);
        return;
    }
}

void AssetHandle::LoadAsync(OnAssetLoadCompleteDelegate callback) {
    if (!provider_) {
        FLog::E("[AssetProvider] Load Asset Failed => [" + path_ + "] (handle released)");
        if (callback) {
            callback();
        }
        return;
    }
    if (provider_->Status == AssetLoadStatus::Loaded) {
        if (callback) {
            callback();
        }
        return;
    }
    // Keep the provider alive through a callback that might release this handle.
    const auto provider = provider_;
    // Registered before Load, because a load can finish inside that call and would otherwise miss
    // this callback. From Failed it runs at once, and the status is read again afterwards as the
    // callback may have changed it.
    provider->OnCompleted(std::move(callback));
    if (provider->Status == AssetLoadStatus::None || provider->Status == AssetLoadStatus::Failed) {
        provider->Load(true);
    }
}

std::shared_ptr<AssetLoadTask> AssetHandle::LoadAsync() {
    auto task = std::make_shared<AssetLoadTask>(shared_from_this());
    // The callback keeps the task, and the task keeps this handle, until the load ends or an
    // unload clears the callbacks.
    LoadAsync([task] { task->Resolve(); });
    return task;
}

bool AssetHandle::IsDone() const {
    return provider_ && provider_->Status == AssetLoadStatus::Loaded;
}

const std::string& AssetHandle::AssetPath() const {
    return provider_ ? provider_->AssetPath : kNoPath;
}

AssetLoadStatus AssetHandle::States() const {
    return provider_ ? provider_->Status : AssetLoadStatus::None;
}

float AssetHandle::Progress() const {
    return provider_ ? provider_->Progress : 0.0f;
}

std::shared_ptr<engine::Object> AssetHandle::AssetObject() const {
    return provider_ ? provider_->AssetObject : nullptr;
}

const std::vector<std::shared_ptr<engine::Object>>* AssetHandle::AllAssets() const {
    return provider_ && provider_->AllAssets ? &*provider_->AllAssets : nullptr;
}

std::optional<std::string> AssetHandle::RawFilePath() const {
    return provider_ ? provider_->RawFilePath : std::nullopt;
}

void AssetHandle::Unload() {
    if (!provider_) {
        return;
    }
    const auto self = shared_from_this(); // the hook may drop the last other owner
    provider_->Unload();
    // Detached before the hook runs, so the hook sees IsDetached true and a nested Unload returns
    // at once.
    provider_.reset();
    if (auto hook = std::move(unloadHook_)) {
        unloadHook_ = nullptr;
        hook(*this);
    }
}

} // namespace MirelFramework
