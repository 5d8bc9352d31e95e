/*
 * Takes a version's manifest from the remote services to the sandbox and, for an update, on to the
 * installed manifest. Both operations poll ManifestFetch::Step from OnUpdate; it moves through
 * stage_ 0 (look locally), 1 (hash file), 2 (manifest) and 3 (ended), with one request in flight
 * at a time. The pre-download operation keeps the result to itself and builds downloaders from it,
 * while the update operation hands it to ResourcePackage::Activate. The package entry points
 * answer a refused version or an uninitialised package with an operation that has already failed.
 */
#include "platform/assets/patch_operations.h"

#include <algorithm>

#include "platform/assets/bundle_format.h"
#include "platform/assets/resource_downloader.h"
#include "platform/assets/resource_package.h"
#include "platform/engine/errors.h"
#include "platform/engine/file_io.h"
#include "platform/engine/log.h"
#include "platform/net/web_request.h"

namespace assets {
namespace {

// Cuts blanks at the back first, so a text of nothing but blanks is already empty when the front
// is searched and comes back as "".
std::string Trim(std::string text) {
    const auto isSpace = [](unsigned char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!text.empty() && isSpace(static_cast<unsigned char>(text.back()))) {
        text.pop_back();
    }
    const auto first = std::find_if_not(text.begin(), text.end(), [&](char c) { return isSpace(c); });
    return std::string(first, text.end());
}

// Logs and describes a refused version token.
std::string RefuseVersion(std::string_view version) {
    // The token failed its check and may be of any length, so the log line takes its first 80
    // characters at most.
    engine::Log::Warning("[assets] refused version \"" + std::string(version.substr(0, 80)) +
                         "\": not a safe version token");
    return "version not due: not a safe version token";
}

} // namespace

// ---- manifest fetch ----

ManifestFetch::ManifestFetch(std::weak_ptr<ResourcePackage> package, std::string version, int timeout)
    : package_(std::move(package)), version_(std::move(version)), timeout_(std::max(0, timeout)) {}

ManifestFetch::~ManifestFetch() = default;

// Returns true so that Step can pass it straight on. An empty error means success; assigning it
// also wipes the text Body left when the main address failed and the fallback then worked.
bool ManifestFetch::Ended(std::string error) {
    error_ = std::move(error);
    request_.reset();
    stage_ = 3;
    return true;
}

// Returns what Step should return: false once the transfer is under way, true when it could not be
// started and the fetch has ended. attempt_ picks the address, 0 for main and 1 for fallback.
bool ManifestFetch::Request(const std::string& fileName) {
    const auto package = package_.lock();
    const auto& remote = package ? package->Parameters().remoteServices : nullptr;
    if (!remote) {
        return Ended("no remote services to fetch " + fileName);
    }
    const std::string url =
        attempt_ == 0 ? remote->GetRemoteMainURL(fileName) : remote->GetRemoteFallbackURL(fileName);
    try {
        request_ = std::make_shared<net::WebRequest>(url);
        request_->SetTimeout(timeout_);
        buffer_ = std::make_shared<net::DownloadHandlerBuffer>();
        request_->SetDownloadHandler(buffer_);
        request_->Send();
    } catch (const std::exception& e) {
        // A throw during setup or sending ends the fetch at once; the fallback address is for
        // requests that were sent and came back failed.
        return Ended(fileName + ": " + e.what());
    }
    return false;
}

// Call this only once request_ is done. The error it sets is provisional, since Step may still try
// the fallback address.
std::optional<std::string> ManifestFetch::Body() {
    if (request_->Result() == net::WebRequestResult::Success) {
        return buffer_->Text();
    }
    // A refused request may carry no error text of its own, so the status code stands in for it.
    error_ = request_->Error().empty() ? "HTTP status " + std::to_string(request_->ResponseCode())
                                       : request_->Error();
    return std::nullopt;
}

// Does one piece of work per call and does not wait for the network. Every path that ends goes
// through Ended, so stage 3 is reached with either manifest_ or an error set.
bool ManifestFetch::Step() {
    if (stage_ == 3) {
        return true;
    }
    const auto package = package_.lock();
    if (!package) {
        return Ended("asset package is gone");
    }
    const std::string& name = package->PackageName();
    if (stage_ == 0) {
        // A usable local copy ends the fetch on the first call, without a request, so no remote
        // services are needed in that case.
        if (auto local = package->FindLocalManifest(version_)) {
            manifest_ = std::move(local);
            return Ended({});
        }
        // The stage is set before Request because Request may end the fetch; set afterwards, it
        // would overwrite stage 3 and the ended fetch would look alive.
        stage_ = 1;
        return Request(ManifestHashFileName(name, version_));
    }
    if (!request_ || !request_->IsDone()) {
        return false;
    }
    // The name follows from the stage that has just finished, so it must be worked out before
    // stage_ moves on; the retry and the error texts below use it.
    const std::string fileName =
        stage_ == 1 ? ManifestHashFileName(name, version_) : ManifestFileName(name, version_);
    auto body = Body();
    if (!body) {
        if (attempt_ == 0) {
            attempt_ = 1; // once more from the fallback address
            return Request(fileName);
        }
        return Ended(fileName + ": " + error_);
    }
    // The manifest gets its own main and fallback try, even when the hash file needed the
    // fallback. With the main address down, the requests run hash main, hash fallback, manifest
    // main, manifest fallback.
    attempt_ = 0;
    if (stage_ == 1) {
        // The trimmed form is also what gets stored. FindLocalManifest compares the stored hash as
        // it is, so a line break kept here would make the sandbox copy unusable later.
        hash_ = Trim(std::move(*body));
        stage_ = 2;
        return Request(ManifestFileName(name, version_));
    }
    if (Sha256Hex(*body) != hash_) {
        return Ended(fileName + ": does not match its hash file");
    }
    try {
        auto manifest = PackageManifest::Parse(*body);
        // A matching hash only shows that the two files belong together; the manifest must also
        // name the package and version that were asked for.
        if (manifest.packageName != name || manifest.version != version_) {
            return Ended(fileName + ": names another package or version");
        }
        const auto folder = package->SandboxDirectory();
        std::string error;
        // The manifest goes first and its hash second, because FindLocalManifest looks at a
        // sandbox manifest only when the hash file exists. A stop between the two writes of a new
        // version leaves a manifest that is ignored, not half trusted.
        if (!engine::WriteFileAtomic(folder / fileName, *body, &error) ||
            !engine::WriteFileAtomic(folder / ManifestHashFileName(name, version_), hash_, &error)) {
            return Ended(fileName + ": " + error);
        }
        manifest_ = std::move(manifest);
    } catch (const engine::FormatError& e) {
        return Ended(e.what());
    }
    return Ended({});
}

// ---- operations ----

PreDownloadContentOperation::PreDownloadContentOperation(std::weak_ptr<ResourcePackage> package,
                                                         std::string version, int timeout)
    : package_(package), version_(version),
      fetch_(std::make_unique<ManifestFetch>(package, version, timeout)) {}

void PreDownloadContentOperation::OnUpdate() {
    if (!fetch_->Step()) {
        return;
    }
    // The manifest is copied into the operation only now, which is why Manifest() stays null while
    // the fetch runs or after it failed.
    if (fetch_->Manifest()) {
        manifest_ = *fetch_->Manifest();
        Succeed();
        return;
    }
    Fail(fetch_->Error());
}

std::shared_ptr<ResourceDownloaderOperation>
PreDownloadContentOperation::CreateResourceDownloader(const std::vector<std::string>& tags,
                                                      int maxDownloading, int failedTryAgain, int timeout) {
    const auto package = package_.lock();
    std::vector<BundleInfo> files;
    // The bundles come from the fetched manifest, not the installed one. With the package gone or
    // nothing fetched the list stays empty, and such a downloader succeeds on its first update
    // after it is begun.
    if (package && manifest_) {
        files = package->BundlesToDownload(*manifest_, tags);
    }
    return std::make_shared<ResourceDownloaderOperation>(package_, std::move(files), maxDownloading,
                                                         failedTryAgain, timeout);
}

std::shared_ptr<ResourceDownloaderOperation>
PreDownloadContentOperation::CreateBundleDownloader(const std::vector<std::string>& paths, int maxDownloading,
                                                    int failedTryAgain, int timeout) {
    const auto package = package_.lock();
    std::vector<BundleInfo> files;
    if (package && manifest_) {
        files = package->BundlesToDownloadFor(*manifest_, paths);
    }
    return std::make_shared<ResourceDownloaderOperation>(package_, std::move(files), maxDownloading,
                                                         failedTryAgain, timeout);
}

UpdatePackageManifestOperation::UpdatePackageManifestOperation(std::weak_ptr<ResourcePackage> package,
                                                               std::string version, bool autoSave,
                                                               int timeout)
    : package_(package), version_(version), autoSave_(autoSave),
      fetch_(std::make_unique<ManifestFetch>(package, version, timeout)) {}

void UpdatePackageManifestOperation::OnUpdate() {
    if (!fetch_->Step()) {
        return;
    }
    const auto package = package_.lock();
    if (!fetch_->Manifest() || !package) {
        // The fetch can succeed and the package still be gone; then the fetch has no error text
        // and this one is supplied.
        Fail(fetch_->Error().empty() ? "asset package is gone" : fetch_->Error());
        return;
    }
    // The version file is written before Activate, so a failed write leaves the installed manifest
    // in place.
    if (autoSave_) {
        std::string error;
        if (!engine::WriteFileAtomic(package->SandboxVersionFilePath(), version_, &error)) {
            Fail("cannot write the version file: " + error);
            return;
        }
    }
    package->Activate(*fetch_->Manifest());
    Succeed();
}

// ---- package entry points ----

std::shared_ptr<PreDownloadContentOperation>
ResourcePackage::PreDownloadContentAsync(std::string_view version, int timeout) {
    auto op = std::make_shared<PreDownloadContentOperation>(weak_from_this(), std::string(version), timeout);
    // The version becomes part of file names and URLs, so it is checked before Start. Building the
    // operation first is harmless, as nothing is fetched until it is updated.
    if (!IsSafeToken(version)) {
        op->Fail(RefuseVersion(version));
    } else if (!IsInitialized()) {
        op->Fail("package " + name_ + " is not initialised");
    } else {
        op->Start();
    }
    return op;
}

std::shared_ptr<UpdatePackageManifestOperation>
ResourcePackage::UpdatePackageManifestAsync(std::string_view version, bool autoSaveVersion, int timeout) {
    auto op = std::make_shared<UpdatePackageManifestOperation>(weak_from_this(), std::string(version),
                                                               autoSaveVersion, timeout);
    if (!IsSafeToken(version)) {
        op->Fail(RefuseVersion(version));
    } else if (!IsInitialized()) {
        op->Fail("package " + name_ + " is not initialised");
    } else {
        op->Start();
    }
    return op;
}

// Makes a version that is already local the one RunInitialize picks up next time, without touching
// the active manifest.
bool ResourcePackage::FlushManifestVersionFile(std::string_view version) {
    if (!IsSafeToken(version)) {
        RefuseVersion(version);
        return false;
    }
    // Without a usable local manifest, the next initialisation would find a version file it cannot
    // follow.
    if (!FindLocalManifest(version)) {
        engine::Log::Warning("[assets] no manifest of version " + std::string(version) + " to flush");
        return false;
    }
    std::string error;
    if (!engine::WriteFileAtomic(SandboxVersionFilePath(), version, &error)) {
        engine::Log::Warning("[assets] cannot write the version file: " + error);
        return false;
    }
    return true;
}

std::shared_ptr<ResourceDownloaderOperation>
ResourcePackage::CreateResourceDownloader(const std::vector<std::string>& tags, int maxDownloading,
                                          int failedTryAgain, int timeout) {
    std::vector<BundleInfo> files;
    // Unlike the pre-download operation, this compares the installed manifest with what is
    // available locally.
    if (manifest_) {
        files = BundlesToDownload(*manifest_, tags);
    }
    return std::make_shared<ResourceDownloaderOperation>(weak_from_this(), std::move(files), maxDownloading,
                                                         failedTryAgain, timeout);
}

std::shared_ptr<ResourceDownloaderOperation>
ResourcePackage::CreateBundleDownloader(const std::vector<std::string>& paths, int maxDownloading,
                                        int failedTryAgain, int timeout) {
    std::vector<BundleInfo> files;
    if (manifest_) {
        files = BundlesToDownloadFor(*manifest_, paths);
    }
    return std::make_shared<ResourceDownloaderOperation>(weak_from_this(), std::move(files), maxDownloading,
                                                         failedTryAgain, timeout);
}

} // namespace assets
