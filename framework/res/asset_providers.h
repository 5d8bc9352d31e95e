#pragma once
// The loaders behind handles: one provider per asset path, owning the load state, the loaded
// asset and the completion callbacks; the Yoo providers load through the asset-bundle manager's
// default package.

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/res/asset_handle.h"
#include "framework/res/asset_load_status.h"
#include "platform/engine/object.h"

namespace assets {
class AssetLoadOperation;
class ResourcePackage;
} // namespace assets

namespace MirelFramework {

class BaseAssetProvider : public std::enable_shared_from_this<BaseAssetProvider> {
public:
    virtual ~BaseAssetProvider() = default;

    // A provider with its handle (the handle keeps the provider; the provider sees the handle).
    template <class P, class... A>
    static std::pair<std::shared_ptr<P>, std::shared_ptr<AssetHandle>> Make(A&&... args) {
        auto provider = std::make_shared<P>(std::forward<A>(args)...);
        auto handle = std::make_shared<AssetHandle>(provider, provider->AssetType);
        provider->handle_ = handle;
        return {provider, handle};
    }

    // Adds a completion callback; when the load has ended it is called at once and not kept.
    void OnCompleted(OnAssetLoadCompleteDelegate callback);
    // Loaded or Failed.
    bool IsDone() const { return Status == AssetLoadStatus::Loaded || Status == AssetLoadStatus::Failed; }
    // Status Loading, Progress 0, then DoLoad.
    void Load(bool isAsync);
    void Unload() { DoUnload(AssetObject); }
    // Finishes a running asynchronous load now.
    virtual void WaitForCompletion() {}
    std::shared_ptr<AssetHandle> Handle() const { return handle_.lock(); }

    std::string AssetPath;
    // The file-name part of the path.
    std::string AssetName;
    const std::type_info* AssetType = nullptr;
    std::shared_ptr<engine::Object> AssetObject;
    std::optional<std::vector<std::shared_ptr<engine::Object>>> AllAssets;
    AssetLoadStatus Status = AssetLoadStatus::None;
    float Progress = 0.0f;
    std::optional<std::string> RawFilePath;

protected:
    BaseAssetProvider(std::string path, const std::type_info* assetType);

    virtual void DoLoad(bool isAsync) = 0;
    virtual void DoUnload(std::shared_ptr<engine::Object> asset) = 0;
    virtual void OnLoadSuccess();
    virtual void OnLoadFailed();
    virtual void OnUnloaded();

private:
    void AssertLoading() const;
    // Calls and forgets the callbacks, so a later load does not reach them again.
    void InvokeCompleted();

    std::vector<OnAssetLoadCompleteDelegate> onCompleted_;
    std::weak_ptr<AssetHandle> handle_;
};

// The handle of an empty path: every load fails at once.
class NullAssetProvider final : public BaseAssetProvider {
public:
    NullAssetProvider() : BaseAssetProvider({}, nullptr) {}

protected:
    void DoLoad(bool) override { OnLoadFailed(); }
    void DoUnload(std::shared_ptr<engine::Object>) override { OnUnloaded(); }
};

// The common part of the Yoo providers: one manager operation per load.
class YooAssetProvider : public BaseAssetProvider {
public:
    void WaitForCompletion() override;

protected:
    using BaseAssetProvider::BaseAssetProvider;
    void DoLoad(bool isAsync) override;
    void DoUnload(std::shared_ptr<engine::Object> asset) override;
    // Asks the package for the load.
    virtual std::shared_ptr<assets::AssetLoadOperation> Start(assets::ResourcePackage& package,
                                                              bool isAsync) = 0;
    // Takes the result; false when it is missing.
    virtual bool TakeResult(const assets::AssetLoadOperation& op) = 0;

    std::shared_ptr<assets::AssetLoadOperation> _operation;

private:
    void Finish();
};

// The main asset of a path.
class YooMainAssetProvider final : public YooAssetProvider {
public:
    YooMainAssetProvider(std::string path, const std::type_info* assetType)
        : YooAssetProvider(std::move(path), assetType) {}

protected:
    std::shared_ptr<assets::AssetLoadOperation> Start(assets::ResourcePackage& package,
                                                      bool isAsync) override;
    bool TakeResult(const assets::AssetLoadOperation& op) override;
};

// All sub-assets of a path (the main asset first).
class YooSubAssetsProvider final : public YooAssetProvider {
public:
    YooSubAssetsProvider(std::string path, const std::type_info* assetType)
        : YooAssetProvider(std::move(path), assetType) {}

protected:
    std::shared_ptr<assets::AssetLoadOperation> Start(assets::ResourcePackage& package,
                                                      bool isAsync) override;
    bool TakeResult(const assets::AssetLoadOperation& op) override;
};

// The local file path of a raw file.
class YooRawFileAssetProvider final : public YooAssetProvider {
public:
    explicit YooRawFileAssetProvider(std::string path) : YooAssetProvider(std::move(path), nullptr) {}

protected:
    std::shared_ptr<assets::AssetLoadOperation> Start(assets::ResourcePackage& package,
                                                      bool isAsync) override;
    bool TakeResult(const assets::AssetLoadOperation& op) override;
};

} // namespace MirelFramework
