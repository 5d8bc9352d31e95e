#pragma once
// The patch operations of a package: fetching a version's manifest, and installing it.
//
// A manifest is fetched as its hash file and then the manifest itself from the remote services
// (main address first, fallback on the second attempt), checked against the hash, parsed, and
// written into the sandbox (each file through a temporary name). One already in the sandbox (with
// a matching hash) or built in is used without fetching.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/assets_operation.h"
#include "platform/assets/package_manifest.h"

namespace net {
class DownloadHandlerBuffer;
class WebRequest;
} // namespace net

namespace assets {

class ResourcePackage;
class ResourceDownloaderOperation;

// Fetches the manifest of one version into the sandbox; the shared first step of both operations.
class ManifestFetch {
public:
    ManifestFetch(std::weak_ptr<ResourcePackage> package, std::string version, int timeout);
    ~ManifestFetch();

    // Advances; true once ended (then Manifest() or Error() tells how).
    bool Step();
    const std::optional<PackageManifest>& Manifest() const { return manifest_; }
    const std::string& Error() const { return error_; }

private:
    bool Request(const std::string& fileName);
    // The body of the finished request; nullopt (and error_ set) when it failed.
    std::optional<std::string> Body();
    bool Ended(std::string error);

    std::weak_ptr<ResourcePackage> package_;
    std::string version_;
    int timeout_;
    int stage_ = 0;
    int attempt_ = 0;
    std::string hash_;
    std::shared_ptr<net::WebRequest> request_;
    std::shared_ptr<net::DownloadHandlerBuffer> buffer_;
    std::optional<PackageManifest> manifest_;
    std::string error_;
};

// The manifest of a next version, fetched for its downloaders; the installed content is untouched.
class PreDownloadContentOperation : public AssetsOperation {
public:
    PreDownloadContentOperation(std::weak_ptr<ResourcePackage> package, std::string version, int timeout);

    const std::string& Version() const { return version_; }
    // The fetched manifest; null until succeeded.
    const PackageManifest* Manifest() const { return manifest_ ? &*manifest_ : nullptr; }

    // Downloaders for that version's bundles with any of the tags (all when empty) or holding the
    // given assets; an empty downloader before the manifest has been fetched.
    std::shared_ptr<ResourceDownloaderOperation>
    CreateResourceDownloader(const std::vector<std::string>& tags, int maxDownloading, int failedTryAgain,
                             int timeout);
    std::shared_ptr<ResourceDownloaderOperation> CreateBundleDownloader(const std::vector<std::string>& paths,
                                                                        int maxDownloading,
                                                                        int failedTryAgain, int timeout);

protected:
    void OnUpdate() override;

private:
    friend class ResourcePackage;
    std::weak_ptr<ResourcePackage> package_;
    std::string version_;
    std::unique_ptr<ManifestFetch> fetch_;
    std::optional<PackageManifest> manifest_;
};

// Installs a version's manifest (fetching it when needed) and, when asked, writes the sandbox
// version file; on any failure the installed manifest and version file stay as they were.
class UpdatePackageManifestOperation : public AssetsOperation {
public:
    UpdatePackageManifestOperation(std::weak_ptr<ResourcePackage> package, std::string version, bool autoSave,
                                   int timeout);

protected:
    void OnUpdate() override;

private:
    friend class ResourcePackage;
    std::weak_ptr<ResourcePackage> package_;
    std::string version_;
    bool autoSave_;
    std::unique_ptr<ManifestFetch> fetch_;
};

} // namespace assets
