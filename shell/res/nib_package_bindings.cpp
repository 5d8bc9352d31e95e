// Script access to the patch facade and the content operations it hands out.

#include "platform/script/binding.h"
#include "shell/res/nib_package_manager.h"

// Scripts start from the two static properties of NibPackageManager, call methods on the view they
// get and receive an operation object, whose IsDone, Succeeded, Error and Progress they then read.
// AssetsOperation is registered first, and the four operations naming it as their base follow. The
// quoted names are what scripts write, so changing one breaks its callers, while a renamed C++
// member only needs its pointer updated here.
NIB_SCRIPT_BINDINGS(RegisterNibPackageBindings) {
    using namespace NibGame::Res;
    // The members every content operation shares: done, succeeded, error text, progress.
    script::Class<assets::AssetsOperation>("assets.AssetsOperation")
        .Property("IsDone", [](assets::AssetsOperation& op) { return op.IsDone(); })
        .Property("Succeeded", &assets::AssetsOperation::Succeeded)
        .Property("Error", [](assets::AssetsOperation& op) { return op.Error(); })
        .Property("Progress", [](assets::AssetsOperation& op) { return op.Progress(); });
    script::Class<assets::ClearCacheFilesOperation>("assets.ClearCacheFilesOperation")
        .Base<assets::AssetsOperation>();
    // Version is all this type adds for scripts. Its downloaders are reached through
    // PreloadPackage, whose two Create methods forward to the operation.
    script::Class<assets::PreDownloadContentOperation>("assets.PreDownloadContentOperation")
        .Base<assets::AssetsOperation>()
        .Property("Version", [](assets::PreDownloadContentOperation& op) { return op.Version(); });
    script::Class<assets::UpdatePackageManifestOperation>("assets.UpdatePackageManifestOperation")
        .Base<assets::AssetsOperation>();
    // Making a downloader and starting it are separate steps for scripts: either view's Create
    // methods return this object, and its totals can be read before BeginDownload is called.
    script::Class<assets::ResourceDownloaderOperation>("assets.ResourceDownloaderOperation")
        .Base<assets::AssetsOperation>()
        .Property("TotalDownloadCount", &assets::ResourceDownloaderOperation::TotalDownloadCount)
        .Property("CurrentDownloadCount", &assets::ResourceDownloaderOperation::CurrentDownloadCount)
        // Byte counts cross as numbers: exact up to 2^53.
        .Property("TotalDownloadBytes", &assets::ResourceDownloaderOperation::TotalDownloadBytes)
        .Property("CurrentDownloadBytes", &assets::ResourceDownloaderOperation::CurrentDownloadBytes)
        .Method("BeginDownload", &assets::ResourceDownloaderOperation::BeginDownload)
        .Method("CancelDownload", &assets::ResourceDownloaderOperation::CancelDownload);

    // DownloadBytesOfTags is not bound, so scripts get only the 32-bit DownloadSizeOfTags. A
    // result of 2147483647 there means that many bytes or more.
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
    // LoadManifest comes first: the Create methods throw without it, and both Flush methods use
    // the version text it stored.
    script::Class<PreloadPackage>("NibGame.Res.PreloadPackage")
        .Property("Version", &PreloadPackage::Version)
        .Method("LoadManifest", &PreloadPackage::LoadManifest)
        .Method("CreateResourceDownloader", &PreloadPackage::CreateResourceDownloader)
        .Method("CreateBundleDownloader", &PreloadPackage::CreateBundleDownloader)
        .Method("FlushVersionFile", &PreloadPackage::FlushVersionFile)
        .Method("FlushManifestVersionFile", &PreloadPackage::FlushManifestVersionFile);
    // The lambdas hand out addresses of objects the manager owns, not copies. Such a pointer is
    // good until the State reset, which destroys both views; reading the property again afterwards
    // makes a new one.
    script::Class<NibPackageManager>("NibGame.Res.NibPackageManager")
        .StaticProperty("ActivePackage", [] { return &NibPackageManager::GetActivePackage(); })
        .StaticProperty("PreloadPackage", [] { return &NibPackageManager::GetPreloadPackage(); });
}
