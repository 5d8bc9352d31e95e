#pragma once
// YooAssetRes: the resource module ("YooAssetRes", found as IMirelRes). It sets up the
// asset-bundle manager's package "DefaultPackage" in host-play mode and caches one provider and
// one handle per asset path, shared by every caller, without reference counting.
//
// Owns: the provider cache and the initialisation routine (on the host's root behaviour).
// Each frame: nothing of its own (the manager's driver delivers completions).
// Shutdown: nothing; assets stay loaded.

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/host/mirel_base_module.h"
#include "framework/res/imirel_res.h"
#include "framework/res/update_hosts.h"
#include "platform/engine/routine.h"

namespace MirelFramework {

class BaseAssetProvider;

namespace YooAssetSupport {

class YooAssetRes : public MirelBaseModule, public IMirelRes {
public:
    static constexpr const char* kPackageName = "DefaultPackage";

    YooAssetRes(bool prodCDN, std::string version);

    std::string ModuleName() const override { return "YooAssetRes"; }
    void OnInitialize(MirelEnv* env) override;

    ResMode Mode() const override { return mode_; }
    bool UseProdCDN() const { return useProdCDN_; }
    const std::string& Version() const { return version_; }
    bool IsInited() const override { return isInited_; }
    // True when the package's initialisation ended in failure (then InitError says why).
    bool InitFailed() const { return initFailed_; }
    const std::string& InitError() const { return initError_; }

    std::string GetResVersion(const std::string& packageName) override;
    bool IsAssetExist(const std::string& assetPath) override;
    std::shared_ptr<AssetHandle> LoadAsset(const std::string& assetPath, AssetLoadType type) override;
    std::shared_ptr<AssetHandle> LoadAsset(const std::string& assetPath, const std::type_info* assetType,
                                           AssetLoadType loadtype) override;
    std::vector<std::shared_ptr<AssetHandle>> GetAllHandles() override;
    void RegisterInitializeSuccessCallback(std::function<void()> callback) override;
    void ReleaseAsset(const std::string& assetPath) override;
    void ForceUnloadAllAssets() override;
    void SoftUnloadAllAssets() override;
    void UnloadUnusedAssets() override;
    std::shared_ptr<AssetHandle> LoadRawFileAsset(const std::string& assetPath) override;
    void ClearAllCacheFiles() override;

    // The update hosts every module uses from its next initialisation; the application context
    // sets them from the build settings.
    static const UpdateHosts& Hosts();
    static void SetHosts(UpdateHosts hosts);

private:
    struct Entry {
        std::string path;
        std::shared_ptr<BaseAssetProvider> provider;
        std::shared_ptr<AssetHandle> handle;
    };

    engine::Routine InitializePackage();
    template <class P, class... A> std::shared_ptr<AssetHandle> Cache(const std::string& path, A&&... args);
    void Drop(AssetHandle& handle);
    void ReleaseAll();

    ResMode mode_ = ResMode::Simulate;
    bool useProdCDN_;
    std::string version_;
    bool isInited_ = false;
    bool initFailed_ = false;
    std::string initError_;
    std::list<Entry> assetProviders_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::function<void()> initializeSuccessCallback_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace YooAssetSupport
} // namespace MirelFramework
