#pragma once
// The resource module's service interface: handles per asset path over the asset-bundle manager.

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/host/imirel_module.h"
#include "framework/res/asset_load_status.h"

namespace MirelFramework {

class AssetHandle;

class IMirelRes : public virtual IMirelModule {
public:
    virtual ResMode Mode() const = 0;
    // True once the package's initialisation has ended (successfully or not).
    virtual bool IsInited() const = 0;
    // The default package's version; the argument is ignored.
    virtual std::string GetResVersion(const std::string& packageName) = 0;
    // Whether the path is an asset of the installed manifest.
    virtual bool IsAssetExist(const std::string& assetPath) = 0;
    // The path's shared handle (created when missing); never starts a load.
    virtual std::shared_ptr<AssetHandle> LoadAsset(const std::string& assetPath, AssetLoadType type) = 0;
    // The same with the asset's runtime type (null: any).
    virtual std::shared_ptr<AssetHandle>
    LoadAsset(const std::string& assetPath, const std::type_info* assetType, AssetLoadType loadtype) = 0;
    // Every cached handle, in the order the paths were first asked for.
    virtual std::vector<std::shared_ptr<AssetHandle>> GetAllHandles() = 0;
    // Called once initialisation has ended: stored before (one slot), at once after.
    virtual void RegisterInitializeSuccessCallback(std::function<void()> callback) = 0;
    virtual void ReleaseAsset(const std::string& assetPath) = 0;
    virtual void ForceUnloadAllAssets() = 0;
    virtual void SoftUnloadAllAssets() = 0;
    virtual void UnloadUnusedAssets() = 0;
    // The path's shared handle as a raw file.
    virtual std::shared_ptr<AssetHandle> LoadRawFileAsset(const std::string& assetPath) = 0;
    // Deletes every downloaded file of the default package.
    virtual void ClearAllCacheFiles() = 0;
};

} // namespace MirelFramework
