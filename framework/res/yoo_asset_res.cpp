/*
 * Brings up the default asset package, then serves load requests from a cache keyed by asset path.
 * OnInitialize starts the InitializePackage routine, which picks the hosts, waits for the package
 * and runs the registered callback. Each load goes through Cache, which stores an entry in
 * assetProviders_ and an iterator to it in index_; the two must change together. Unloading a
 * handle calls back into Drop, which removes its entry, while ReleaseAll empties both containers
 * first and unloads afterwards. The alive_ token guards the routine and the unload hooks against
 * outliving the module.
 */
#include "framework/res/yoo_asset_res.h"

#include "framework/host/mirel_components.h"
#include "framework/host/mirel_env.h"
#include "framework/log/flog.h"
#include "framework/res/asset_handle.h"
#include "framework/res/asset_providers.h"
#include "framework/res/res_services.h"
#include "platform/assets/asset_system.h"
#include "platform/assets/resource_package.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"

namespace MirelFramework::YooAssetSupport {
namespace {

UpdateHosts& HostSettings() {
    static UpdateHosts hosts;
    return hosts;
}

} // namespace

const UpdateHosts& YooAssetRes::Hosts() {
    return HostSettings();
}

void YooAssetRes::SetHosts(UpdateHosts hosts) {
    HostSettings() = std::move(hosts);
}

// Puts the default hosts back at the state reset, so hosts given to SetHosts earlier do not carry
// over.
NIB_PROCESS_RESET(engine::ResetStage::State, [] { HostSettings() = UpdateHosts{}; })

YooAssetRes::YooAssetRes(bool prodCDN, std::string version)
    : useProdCDN_(prodCDN), version_(std::move(version)) {}

void YooAssetRes::OnInitialize(MirelEnv* env) {
    MirelBaseModule::OnInitialize(env);
    assets::AssetSystem::Initialize();
    mode_ = ResMode::HostPlay;
    // Without a root behaviour the routine never starts, so IsInited stays false and a registered
    // callback keeps waiting.
    if (MirelRoot* behaviour = env->Behaviour()) {
        behaviour->StartRoutine(InitializePackage());
    }
}

engine::Routine YooAssetRes::InitializePackage() {
    auto package = assets::AssetSystem::GetPackage(kPackageName);
    if (!package) {
        package = assets::AssetSystem::CreatePackage(kPackageName);
    }
    assets::AssetSystem::SetDefaultPackage(package);

    assets::HostPlayModeParameters parameters;
    parameters.buildinQueryServices = std::make_shared<QueryServices>();
    parameters.buildinRootDirectory = engine::Paths::StreamingAssetsPath();
    parameters.sandboxRootDirectory = engine::Paths::PersistentDataPath();
    parameters.deliveryQueryServices = std::make_shared<DeliveryQueryServices>();
    const UpdateHosts& hosts = Hosts();
    // Outside production the same host is passed twice, so the fallback URL points at the main
    // host again.
    parameters.remoteServices =
        useProdCDN_ ? std::make_shared<RemoteService>(hosts.productionMain, hosts.productionFallback)
                    : std::make_shared<RemoteService>(hosts.nonProduction, hosts.nonProduction);
    parameters.decryptionServices = std::make_shared<DecryptionService>();

    auto op = package->InitializeAsync(std::move(parameters));
    // Taken before the wait because the module may be destroyed while the routine is suspended;
    // after resuming, no member may be touched until the token has been checked.
    const std::weak_ptr<bool> alive = alive_;
    co_await engine::WaitFor(op);
    if (alive.expired()) {
        co_return;
    }
    // Set on failure too: it means that initialisation has ended, and InitFailed tells how. The
    // callback below likewise runs in both cases.
    isInited_ = true;
    if (!op->Succeeded()) {
        initFailed_ = true;
        initError_ = op->Error();
        FLog::E("[YooAssetRes] package initialization failed => " + initError_);
    }
    // Moved out and cleared before the call, so it runs once; a callback registered from inside it
    // runs immediately, since isInited_ is already true.
    if (auto callback = std::move(initializeSuccessCallback_)) {
        initializeSuccessCallback_ = nullptr;
        callback();
    }
}

std::string YooAssetRes::GetResVersion(const std::string& packageName) {
    (void)packageName;
    const auto package = assets::AssetSystem::DefaultPackage();
    return package ? package->GetPackageVersion() : std::string();
}

bool YooAssetRes::IsAssetExist(const std::string& assetPath) {
    const auto package = assets::AssetSystem::DefaultPackage();
    return package && package->CheckLocationValid(assetPath);
}

template <class P, class... A>
std::shared_ptr<AssetHandle> YooAssetRes::Cache(const std::string& path, A&&... args) {
    // The lookup uses the path alone, so a later request for a cached path gets the first handle,
    // whatever asset type or load type it names.
    if (const auto it = index_.find(path); it != index_.end()) {
        return it->second->handle;
    }
    auto [provider, handle] = BaseAssetProvider::Make<P>(std::forward<A>(args)...);
    const std::weak_ptr<bool> alive = alive_;
    // A handle may outlive the module, so the hook checks the token before using this.
    handle->SetUnloadHook([this, alive](AssetHandle& unloaded) {
        if (!alive.expired()) {
            Drop(unloaded);
        }
    });
    assetProviders_.push_back(Entry{path, provider, handle});
    // List iterators stay valid while other entries come and go, which is what lets the index hold
    // them.
    index_.emplace(path, std::prev(assetProviders_.end()));
    return handle;
}

std::shared_ptr<AssetHandle> YooAssetRes::LoadAsset(const std::string& assetPath, AssetLoadType type) {
    return LoadAsset(assetPath, nullptr, type);
}

std::shared_ptr<AssetHandle> YooAssetRes::LoadAsset(const std::string& assetPath,
                                                    const std::type_info* assetType, AssetLoadType loadtype) {
    // An empty path gets a null provider's handle that never enters the cache.
    if (!engine::Assert(!assetPath.empty(), "Path is null")) {
        return BaseAssetProvider::Make<NullAssetProvider>().second;
    }
    if (loadtype == AssetLoadType::Main) {
        return Cache<YooMainAssetProvider>(assetPath, assetPath, assetType);
    }
    return Cache<YooSubAssetsProvider>(assetPath, assetPath, assetType);
}

std::shared_ptr<AssetHandle> YooAssetRes::LoadRawFileAsset(const std::string& assetPath) {
    return Cache<YooRawFileAssetProvider>(assetPath, assetPath);
}

std::vector<std::shared_ptr<AssetHandle>> YooAssetRes::GetAllHandles() {
    std::vector<std::shared_ptr<AssetHandle>> handles;
    handles.reserve(assetProviders_.size());
    // Copies the handles in order of first load, so unloading one while walking the result does
    // not disturb the walk.
    for (const auto& entry : assetProviders_) {
        handles.push_back(entry.handle);
    }
    return handles;
}

void YooAssetRes::RegisterInitializeSuccessCallback(std::function<void()> callback) {
    if (!isInited_) {
        // There is one slot: registering again before initialisation ends replaces the earlier
        // callback.
        initializeSuccessCallback_ = std::move(callback);
        return;
    }
    if (callback) {
        callback();
    }
}

void YooAssetRes::Drop(AssetHandle& handle) {
    for (auto it = assetProviders_.begin(); it != assetProviders_.end(); ++it) {
        if (it->handle.get() == &handle) {
            // The index goes first because its key is read from the entry that the next line
            // destroys.
            index_.erase(it->path);
            assetProviders_.erase(it);
            return;
        }
    }
}

void YooAssetRes::ReleaseAsset(const std::string& assetPath) {
    const auto it = index_.find(assetPath);
    if (it == index_.end()) {
        return;
    }
    // This copy keeps the handle alive while its hook erases the entry holding the cache's
    // reference.
    const auto handle = it->second->handle;
    handle->Unload(); // detaches; its hook drops the entry
}

void YooAssetRes::ReleaseAll() {
    // Emptying the cache before unloading means that a hook fired during the loop finds nothing to
    // drop and cannot invalidate the iteration.
    auto entries = std::move(assetProviders_);
    assetProviders_.clear();
    index_.clear();
    for (auto& entry : entries) {
        entry.provider->Unload();
    }
}

void YooAssetRes::ForceUnloadAllAssets() {
    ReleaseAll();
    if (const auto package = assets::AssetSystem::DefaultPackage()) {
        package->ForceUnloadAllAssets();
    }
}

void YooAssetRes::SoftUnloadAllAssets() {
    ReleaseAll();
    if (const auto package = assets::AssetSystem::DefaultPackage()) {
        package->SoftUnloadAllAssets();
    }
}

void YooAssetRes::UnloadUnusedAssets() {
    if (const auto package = assets::AssetSystem::DefaultPackage()) {
        package->UnloadUnusedAssets();
    }
}

void YooAssetRes::ClearAllCacheFiles() {
    if (const auto package = assets::AssetSystem::DefaultPackage()) {
        package->ClearAllCacheFilesAsync();
    }
}

} // namespace MirelFramework::YooAssetSupport
