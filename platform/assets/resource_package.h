#pragma once
// One package of the asset-bundle manager in host-play mode: its installed manifest, where each
// bundle file is read from (sandbox, delivered, built in), the loaded bundles, the loads, the
// unloads and the patch operations.
//
// Files: <root>/<package>/ holds the version file, manifests and (built in) the bundle files; the
// sandbox keeps downloaded bundles in <sandbox>/<package>/Bundles/ and downloads in progress in
// <sandbox>/<package>/Temp/. A sandbox copy of a bundle wins over the built-in one.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset_load_operation.h"
#include "platform/assets/assets_operation.h"
#include "platform/assets/package_manifest.h"
#include "platform/assets/services.h"

namespace assets {

class PreDownloadContentOperation;
class ResourceDownloaderOperation;
class UpdatePackageManifestOperation;

// The package's initialisation: the installed manifest is read (the sandbox's when its version
// file names one, else the built-in one) in the next manager update.
class InitializationOperation : public AssetsOperation {
public:
    explicit InitializationOperation(std::weak_ptr<ResourcePackage> package) : package_(std::move(package)) {}
    void WaitForAsyncComplete();

protected:
    void OnUpdate() override;

private:
    std::weak_ptr<ResourcePackage> package_;
};

// Removes sandbox files; done within the call's next manager update.
class ClearCacheFilesOperation : public AssetsOperation {
public:
    ClearCacheFilesOperation(std::weak_ptr<ResourcePackage> package, bool all)
        : package_(std::move(package)), all_(all) {}

protected:
    void OnUpdate() override;

private:
    std::weak_ptr<ResourcePackage> package_;
    bool all_;
};

class ResourcePackage : public std::enable_shared_from_this<ResourcePackage> {
public:
    explicit ResourcePackage(std::string name) : name_(std::move(name)) {}
    ~ResourcePackage();
    ResourcePackage(const ResourcePackage&) = delete;
    ResourcePackage& operator=(const ResourcePackage&) = delete;

    const std::string& PackageName() const { return name_; }

    // Starts the initialisation. A second call fails its operation.
    std::shared_ptr<InitializationOperation> InitializeAsync(HostPlayModeParameters parameters);
    bool IsInitialized() const { return manifest_ != nullptr; }
    const HostPlayModeParameters& Parameters() const { return parameters_; }

    // The installed manifest's version, or "" before initialisation.
    std::string GetPackageVersion() const;
    // The installed manifest's pack time, or 0.
    std::int64_t GetPackageTime() const;
    // The installed manifest, or null.
    const PackageManifest* Manifest() const { return manifest_.get(); }

    // True when path is an asset of the installed manifest.
    bool CheckLocationValid(std::string_view path) const;
    const AssetInfo* GetAssetInfo(std::string_view path) const;
    // Assets carrying any of the tags, in manifest order.
    std::vector<const AssetInfo*> GetAssetInfos(const std::vector<std::string>& tags) const;
    // True when the asset's bundle is neither in the sandbox nor delivered nor built in.
    bool IsNeedDownloadFromRemote(std::string_view path) const;

    // Loads. A type, when given, must be the exact runtime type of the main asset.
    std::shared_ptr<AssetLoadOperation> LoadAssetSync(std::string_view path,
                                                      std::optional<std::type_index> type = std::nullopt);
    std::shared_ptr<AssetLoadOperation> LoadAssetAsync(std::string_view path,
                                                       std::optional<std::type_index> type = std::nullopt);
    std::shared_ptr<AssetLoadOperation> LoadSubAssetsSync(std::string_view path,
                                                          std::optional<std::type_index> type = std::nullopt);
    std::shared_ptr<AssetLoadOperation>
    LoadSubAssetsAsync(std::string_view path, std::optional<std::type_index> type = std::nullopt);
    std::shared_ptr<AssetLoadOperation> LoadRawFileSync(std::string_view path);
    std::shared_ptr<AssetLoadOperation> LoadRawFileAsync(std::string_view path);

    // Drops loaded bundles that no load holds, destroying their templates.
    void UnloadUnusedAssets();
    // Releases every load and drops every bundle, destroying every loaded template.
    void ForceUnloadAllAssets();
    // Releases every load and drops every bundle; objects already handed out stay alive.
    void SoftUnloadAllAssets();
    // Number of bundles loaded now.
    std::size_t LoadedBundleCount() const { return bundles_.size(); }

    // Deletes the package's sandbox folder (every downloaded file and the sandbox version file).
    std::shared_ptr<ClearCacheFilesOperation> ClearAllCacheFilesAsync();
    // Deletes downloaded bundles the installed manifest does not list.
    std::shared_ptr<ClearCacheFilesOperation> ClearUnusedCacheFilesAsync();

    // Version files: the sandbox one (written when a patch is installed) and the shipped one.
    std::filesystem::path SandboxVersionFilePath() const;
    std::filesystem::path BuildinVersionFilePath() const;
    std::filesystem::path SandboxDirectory() const;
    std::filesystem::path BuildinDirectory() const;

    // Fetches (or finds) the manifest of version for the downloaders it then makes. A version that
    // is not a safe token is refused: the operation fails and a warning is logged.
    std::shared_ptr<PreDownloadContentOperation> PreDownloadContentAsync(std::string_view version,
                                                                         int timeout);
    // Makes version's manifest the installed one (fetching it when needed); with autoSaveVersion the
    // sandbox version file names it afterwards. A version that is not a safe token is refused.
    std::shared_ptr<UpdatePackageManifestOperation>
    UpdatePackageManifestAsync(std::string_view version, bool autoSaveVersion, int timeout);
    // Writes version into the sandbox version file at once. False (with a warning) when version is
    // not a safe token or its manifest is not in the sandbox.
    bool FlushManifestVersionFile(std::string_view version);

    // Downloaders of the installed manifest: bundles with any of the tags (every bundle when tags is
    // empty), or the bundles of the given assets; only bundles that need downloading are counted.
    std::shared_ptr<ResourceDownloaderOperation>
    CreateResourceDownloader(const std::vector<std::string>& tags, int maxDownloading, int failedTryAgain,
                             int timeout);
    std::shared_ptr<ResourceDownloaderOperation> CreateBundleDownloader(const std::vector<std::string>& paths,
                                                                        int maxDownloading,
                                                                        int failedTryAgain, int timeout);

    // Where a bundle file is read from, or nullopt when it must be downloaded first.
    std::optional<std::filesystem::path> ResolveBundlePath(const BundleInfo& bundle) const;
    // The bundles of manifest among the tags / assets that need downloading.
    std::vector<BundleInfo> BundlesToDownload(const PackageManifest& manifest,
                                              const std::vector<std::string>& tags) const;
    std::vector<BundleInfo> BundlesToDownloadFor(const PackageManifest& manifest,
                                                 const std::vector<std::string>& paths) const;
    // Reads a manifest of version kept in the sandbox or built in (checked against its hash file
    // in the sandbox); nullopt when there is none usable.
    std::optional<PackageManifest> FindLocalManifest(std::string_view version) const;
    // Installs manifest as the package's manifest.
    void Activate(PackageManifest manifest);

private:
    friend class AssetLoadOperation;
    friend class InitializationOperation;
    friend class ClearCacheFilesOperation;

    struct LoadedBundle {
        std::unordered_map<std::string, std::string> entries;
        std::unordered_map<std::string, std::shared_ptr<engine::Object>> objects;
        int refs = 0;
    };

    std::shared_ptr<AssetLoadOperation> StartLoad(std::string_view path, LoadKind kind,
                                                  std::optional<std::type_index> type, bool async);
    // Does the work of a load; returns the error text, empty on success.
    std::string RunLoad(AssetLoadOperation& op);
    void RunInitialize(InitializationOperation& op);
    LoadedBundle* OpenBundle(const BundleInfo& bundle, std::string& error);
    std::shared_ptr<engine::Object> MakeObject(LoadedBundle& bundle, const std::string& entry,
                                               const std::string& name, AssetKind kind, std::string& error);
    void ReleaseBundle(const std::string& file);
    void DropBundles(bool destroyObjects);

    std::string name_;
    HostPlayModeParameters parameters_;
    bool initStarted_ = false;
    std::unique_ptr<PackageManifest> manifest_;
    std::unordered_map<std::string, LoadedBundle> bundles_;
    std::vector<std::weak_ptr<AssetLoadOperation>> loads_;
};

} // namespace assets
