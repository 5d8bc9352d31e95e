/*
 * Offers two views of one content package, the installed manifest and the version being fetched. A
 * view's calls reach the package through Package(), which keeps it once found, except that preload
 * downloaders come from the operation LoadManifest started. PreloadPackage therefore carries state
 * between calls: LoadManifest stores the version and operation that the later steps read. Both
 * views sit in one function-local static and are dropped at the State reset.
 */
#include "shell/res/nib_package_manager.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/assets/asset_system.h"
#include "platform/engine/errors.h"
#include "platform/engine/process_state.h"

namespace NibGame::Res {

namespace {

// The package of that name, looked up again while it does not exist yet.
assets::ResourcePackage& Resolve(std::shared_ptr<assets::ResourcePackage>& cached) {
    // An empty pointer is looked up again on the next call, so a view made before the package
    // exists starts working once it does. After the first hit the same package is kept for the
    // life of the view.
    if (!cached) {
        cached = assets::AssetSystem::GetPackage(kDefaultPackageName);
    }
    if (!cached) {
        throw engine::InvalidOperationError("the package " + std::string(kDefaultPackageName) +
                                            " does not exist");
    }
    return *cached;
}

// Turns a missing manifest into an exception, so callers can use the reference without a null
// test.
const assets::PackageManifest& InstalledManifest(const assets::ResourcePackage& package) {
    if (package.Manifest() == nullptr) {
        throw engine::InvalidOperationError("the package " + package.PackageName() + " is not initialised");
    }
    return *package.Manifest();
}

// Compares path text only: the disk is not read and links are not followed.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    // For the folder /a/b, the file /a/b/c gives "c" and is inside, while /a/bc gives "../bc" and
    // is not, which a plain prefix test would get wrong. The result is empty when no relative path
    // exists, such as between an absolute and a relative path.
    const auto relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

// Looks the package up directly instead of through Resolve, so building a view does not throw when
// the package is absent; the error waits for the first call that needs it.
ActivePackage::ActivePackage() : package_(assets::AssetSystem::GetPackage(kDefaultPackageName)) {}

assets::ResourcePackage& ActivePackage::Package() const {
    return Resolve(package_);
}

std::string ActivePackage::Version() const {
    return Package().GetPackageVersion();
}

std::int64_t ActivePackage::PackTime() const {
    return Package().GetPackageTime();
}

bool ActivePackage::IsNeedDownloadFromRemote(const std::string& assetPath) const {
    return Package().IsNeedDownloadFromRemote(assetPath);
}

// Follows asset, bundle and resolved file in turn, and a gap at any step gives false. False
// therefore does not mean that the bundle must be downloaded.
bool ActivePackage::IsLoadFromStreaming(const std::string& assetPath) const {
    const assets::ResourcePackage& package = Package();
    const assets::AssetInfo* asset = package.GetAssetInfo(assetPath);
    const assets::BundleInfo* bundle = asset ? InstalledManifest(package).FindBundle(asset->bundle) : nullptr;
    if (bundle == nullptr) {
        return false;
    }
    const auto path = package.ResolveBundlePath(*bundle);
    return path && IsInside(*path, package.BuildinDirectory());
}

// The tag is passed as a single item and not split, so "a,b" is looked up as one tag here, unlike
// in the list methods.
bool ActivePackage::IsTagNeedDownloadFromRemote(const std::string& tag) const {
    const assets::ResourcePackage& package = Package();
    return !package.BundlesToDownload(InstalledManifest(package), {tag}).empty();
}

bool ActivePackage::IsAssetInBundle(const std::string& assetPath) const {
    return Package().GetAssetInfo(assetPath) != nullptr;
}

std::vector<std::string> ActivePackage::GetAssetsOfTags(const std::string& tagSplitByCommma) const {
    std::vector<std::string> paths;
    // The path texts are copied, so the result does not depend on the manifest's asset records
    // staying alive.
    for (const assets::AssetInfo* asset : Package().GetAssetInfos(SplitByComma(tagSplitByCommma))) {
        paths.push_back(asset->path);
    }
    return paths;
}

std::shared_ptr<assets::ClearCacheFilesOperation> ActivePackage::ClearUnusedCacheFiles() {
    return Package().ClearUnusedCacheFilesAsync();
}

std::shared_ptr<assets::ResourceDownloaderOperation>
ActivePackage::CreateResourceDownloader(const std::string& tagSplitByComma, int maxDownloading, int timeout) {
    return Package().CreateResourceDownloader(SplitByComma(tagSplitByComma), maxDownloading, 1, timeout);
}

std::shared_ptr<assets::ResourceDownloaderOperation>
ActivePackage::CreateBundleDownloader(const std::string& pathSplitBtComma, int maxDownloading, int timeout) {
    return Package().CreateBundleDownloader(SplitByComma(pathSplitBtComma), maxDownloading, 1, timeout);
}

std::uint64_t ActivePackage::DownloadBytesOfTags(const std::string& tagSplitByComma) const {
    const assets::ResourcePackage& package = Package();
    std::uint64_t total = 0;
    for (const assets::BundleInfo& bundle :
         package.BundlesToDownload(InstalledManifest(package), SplitByComma(tagSplitByComma))) {
        total += bundle.size;
    }
    return total;
}

std::int32_t ActivePackage::DownloadSizeOfTags(const std::string& tagSplitByComma) const {
    // Counted from the manifest without making a downloader, so no download can be left running.
    const std::uint64_t bytes = DownloadBytesOfTags(tagSplitByComma);
    // The clamp happens in 64 bits, before the cast. 3,000,000,000 bytes become 2,147,483,647,
    // where a bare cast would give -1,294,967,296.
    return static_cast<std::int32_t>(
        std::min<std::uint64_t>(bytes, static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())));
}

PreloadPackage::PreloadPackage() : package_(assets::AssetSystem::GetPackage(kDefaultPackageName)) {}

assets::ResourcePackage& PreloadPackage::Package() const {
    return Resolve(package_);
}

// Checks only that LoadManifest has been called, not that its fetch has finished.
assets::PreDownloadContentOperation& PreloadPackage::Operation() const {
    if (!operation_) {
        throw engine::InvalidOperationError("no manifest is being preloaded: call LoadManifest first");
    }
    return *operation_;
}

// A second call replaces both the version and the operation; the earlier operation then lives on
// only through other holders.
std::shared_ptr<assets::PreDownloadContentOperation> PreloadPackage::LoadManifest(const std::string& version,
                                                                                  int timeout) {
    version_ = version;
    operation_ = Package().PreDownloadContentAsync(version, timeout);
    return operation_;
}

std::shared_ptr<assets::ResourceDownloaderOperation>
PreloadPackage::CreateResourceDownloader(const std::string& tagSplitByComma, int maxDownloading,
                                         int timeout) {
    // Asks the operation rather than the package, so the bundles come from the fetched manifest.
    // The 0 is the retry count, where ActivePackage passes 1.
    return Operation().CreateResourceDownloader(SplitByComma(tagSplitByComma), maxDownloading, 0, timeout);
}

std::shared_ptr<assets::ResourceDownloaderOperation>
PreloadPackage::CreateBundleDownloader(const std::string& pathSplitBtComma, int maxDownloading, int timeout) {
    return Operation().CreateBundleDownloader(SplitByComma(pathSplitBtComma), maxDownloading, 0, timeout);
}

// Uses the version of the latest LoadManifest, so loading another version in between changes what
// gets installed.
std::shared_ptr<assets::UpdatePackageManifestOperation> PreloadPackage::FlushVersionFile() {
    return Package().UpdatePackageManifestAsync(version_, true, 60);
}

bool PreloadPackage::FlushManifestVersionFile() {
    return Package().FlushManifestVersionFile(version_);
}

namespace {

struct Views {
    std::unique_ptr<ActivePackage> active;
    std::unique_ptr<PreloadPackage> preload;
};

// Being function-local, the static is built on first use and does not depend on the initialisation
// order of other files.
Views& TheViews() {
    static Views views;
    return views;
}

} // namespace

ActivePackage& NibPackageManager::GetActivePackage() {
    auto& views = TheViews();
    if (!views.active) {
        views.active = std::make_unique<ActivePackage>();
    }
    return *views.active;
}

PreloadPackage& NibPackageManager::GetPreloadPackage() {
    auto& views = TheViews();
    if (!views.preload) {
        views.preload = std::make_unique<PreloadPackage>();
    }
    return *views.preload;
}

// Replacing the struct destroys both views and with them their package shares, the preload version
// and its operation. References handed out earlier become invalid, and the next getter call builds
// a fresh view.
NIB_PROCESS_RESET(engine::ResetStage::State, [] { TheViews() = Views{}; })

} // namespace NibGame::Res
