#pragma once
// The patch facade over the content package "DefaultPackage": the installed content
// (ActivePackage) and the next version being fetched (PreloadPackage). Used by the start-up and
// reload states and by the scripts. Lists of tags or asset paths are passed as one comma-separated
// text, split on "," with empty items kept. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/patch_operations.h"
#include "platform/assets/resource_downloader.h"
#include "platform/assets/resource_package.h"
#include "shell/text_util.h"

namespace NibGame::Res {

// The name of the package every patch step works on.
inline constexpr std::string_view kDefaultPackageName = "DefaultPackage";

using NibGame::SplitByComma;

// The installed content of the default package.
class ActivePackage {
public:
    ActivePackage();

    // The installed version and its pack time.
    std::string Version() const;
    std::int64_t PackTime() const;
    // Whether the asset's bundle must be downloaded before it can load.
    bool IsNeedDownloadFromRemote(const std::string& assetPath) const;
    // Whether the asset's bundle is read from the content shipped with the build.
    bool IsLoadFromStreaming(const std::string& assetPath) const;
    // Whether some bundle carrying the tag must be downloaded.
    bool IsTagNeedDownloadFromRemote(const std::string& tag) const;
    // Whether the installed manifest lists the asset.
    bool IsAssetInBundle(const std::string& assetPath) const;
    // The paths of every asset carrying any of the tags.
    std::vector<std::string> GetAssetsOfTags(const std::string& tagSplitByCommma) const;
    // Starts removing cached files the installed manifest no longer uses.
    std::shared_ptr<assets::ClearCacheFilesOperation> ClearUnusedCacheFiles();
    // Downloaders of the installed manifest, one retry per failed file.
    std::shared_ptr<assets::ResourceDownloaderOperation>
    CreateResourceDownloader(const std::string& tagSplitByComma, int maxDownloading, int timeout);
    std::shared_ptr<assets::ResourceDownloaderOperation>
    CreateBundleDownloader(const std::string& pathSplitBtComma, int maxDownloading, int timeout);
    // Bytes still to download for the tags, saturated to the int32 range; starts no download.
    std::int32_t DownloadSizeOfTags(const std::string& tagSplitByComma) const;
    // The same in 64 bits.
    std::uint64_t DownloadBytesOfTags(const std::string& tagSplitByComma) const;

private:
    // The package; throws engine::InvalidOperationError when it does not exist.
    assets::ResourcePackage& Package() const;

    mutable std::shared_ptr<assets::ResourcePackage> package_;
};

// The next content version: its manifest, downloaders and the switch to it.
class PreloadPackage {
public:
    PreloadPackage();

    // The version given to the last LoadManifest; empty before.
    const std::string& Version() const { return version_; }
    // Starts fetching that version's manifest.
    std::shared_ptr<assets::PreDownloadContentOperation> LoadManifest(const std::string& version,
                                                                      int timeout);
    // Downloaders of the fetched manifest, no retry. Throw engine::InvalidOperationError before
    // LoadManifest.
    std::shared_ptr<assets::ResourceDownloaderOperation>
    CreateResourceDownloader(const std::string& tagSplitByComma, int maxDownloading, int timeout);
    std::shared_ptr<assets::ResourceDownloaderOperation>
    CreateBundleDownloader(const std::string& pathSplitBtComma, int maxDownloading, int timeout);
    // Makes Version the installed content and saves it as such; 60 s time-out.
    std::shared_ptr<assets::UpdatePackageManifestOperation> FlushVersionFile();
    // Writes Version as the package's version file at once; false when refused.
    bool FlushManifestVersionFile();

private:
    assets::ResourcePackage& Package() const;
    assets::PreDownloadContentOperation& Operation() const;

    mutable std::shared_ptr<assets::ResourcePackage> package_;
    std::string version_;
    std::shared_ptr<assets::PreDownloadContentOperation> operation_;
};

// Where the two package views are found; each is made on first use.
class NibPackageManager {
public:
    static ActivePackage& GetActivePackage();
    static PreloadPackage& GetPreloadPackage();
};

} // namespace NibGame::Res
