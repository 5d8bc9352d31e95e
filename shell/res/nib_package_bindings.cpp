// Script access to the patch facade and the content operations it hands out.

#include "platform/script/binding.h"
#include "shell/res/nib_package_manager.h"

namespace {

// The members every content operation shares: done, succeeded, error text, progress.
template <class Op> script::Class<Op>& AddOperationMembers(script::Class<Op>& cls) {
    cls.Property("IsDone", [](Op& op) { return op.IsDone(); })
        .Property("Succeeded", [](Op& op) { return op.Succeeded(); })
        .Property("Error", [](Op& op) { return op.Error(); })
        .Property("Progress", [](Op& op) { return op.Progress(); });
    return cls;
}

} // namespace

NIB_SCRIPT_BINDINGS(RegisterNibPackageBindings) {
    using namespace NibGame::Res;
    auto clear = script::Class<assets::ClearCacheFilesOperation>("assets.ClearCacheFilesOperation");
    AddOperationMembers(clear);
    auto pre = script::Class<assets::PreDownloadContentOperation>("assets.PreDownloadContentOperation");
    AddOperationMembers(pre).Property("Version",
                                      [](assets::PreDownloadContentOperation& op) { return op.Version(); });
    auto update =
        script::Class<assets::UpdatePackageManifestOperation>("assets.UpdatePackageManifestOperation");
    AddOperationMembers(update);
    auto downloader =
        script::Class<assets::ResourceDownloaderOperation>("assets.ResourceDownloaderOperation");
    AddOperationMembers(downloader)
        .Property("TotalDownloadCount", &assets::ResourceDownloaderOperation::TotalDownloadCount)
        .Property("CurrentDownloadCount", &assets::ResourceDownloaderOperation::CurrentDownloadCount)
        // Byte counts cross as numbers: exact up to 2^53.
        .Property("TotalDownloadBytes", &assets::ResourceDownloaderOperation::TotalDownloadBytes)
        .Property("CurrentDownloadBytes", &assets::ResourceDownloaderOperation::CurrentDownloadBytes)
        .Method("BeginDownload", &assets::ResourceDownloaderOperation::BeginDownload)
        .Method("CancelDownload", &assets::ResourceDownloaderOperation::CancelDownload);

    script::Class<ActivePackage>("NibGame.Res.ActivePackage")
        .Property("Version", &ActivePackage::Version)
        .Property("PackTime", &ActivePackage::PackTime)
        .Method("IsNeedDownloadFromRemote", &ActivePackage::IsNeedDownloadFromRemote)
        .Method("IsLoadFromStreaming", &ActivePackage::IsLoadFromStreaming)
        .Method("IsTagNeedDownloadFromRemote", &ActivePackage::IsTagNeedDownloadFromRemote)
        .Method("IsAssetInBundle", &ActivePackage::IsAssetInBundle)
        .Method("GetAssetsOfTags", &ActivePackage::GetAssetsOfTags)
        .Method("ClearUnusedCacheFiles", &ActivePackage::ClearUnusedCacheFiles)
        .Method("CreateResourceDownloader", &ActivePackage::CreateResourceDownloader)
        .Method("CreateBundleDownloader", &ActivePackage::CreateBundleDownloader)
        .Method("DownloadSizeOfTags", &ActivePackage::DownloadSizeOfTags);
    script::Class<PreloadPackage>("NibGame.Res.PreloadPackage")
        .Property("Version", &PreloadPackage::Version)
        .Method("LoadManifest", &PreloadPackage::LoadManifest)
        .Method("CreateResourceDownloader", &PreloadPackage::CreateResourceDownloader)
        .Method("CreateBundleDownloader", &PreloadPackage::CreateBundleDownloader)
        .Method("FlushVersionFile", &PreloadPackage::FlushVersionFile)
        .Method("FlushManifestVersionFile", &PreloadPackage::FlushManifestVersionFile);
    script::Class<NibPackageManager>("NibGame.Res.NibPackageManager")
        .StaticProperty("ActivePackage", [] { return &NibPackageManager::GetActivePackage(); })
        .StaticProperty("PreloadPackage", [] { return &NibPackageManager::GetPreloadPackage(); });
}
