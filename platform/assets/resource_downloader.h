#pragma once
// Downloads a list of bundle files into the sandbox: at most maxDownloading at a time, each failed
// file tried again failedTryAgain times (alternating the main and fallback addresses), each
// transfer limited to timeout seconds. Every file goes to a temporary name under the sandbox's
// Temp folder, is checked against the manifest's size and SHA-256 and only then moved into the
// sandbox; a mismatch counts as a failed attempt. Files at least the resume threshold large keep
// what arrived of a failed attempt and ask only for the rest (an HTTP range) the next time.
// The first file that runs out of attempts fails the whole download and stops the others; files
// already moved in stay.

#include <cstdint>
#include <memory>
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

class ResourceDownloaderOperation : public AssetsOperation {
public:
    ResourceDownloaderOperation(std::weak_ptr<ResourcePackage> package, std::vector<BundleInfo> files,
                                int maxDownloading, int failedTryAgain, int timeout);
    ~ResourceDownloaderOperation() override;

    int TotalDownloadCount() const { return static_cast<int>(files_.size()); }
    std::uint64_t TotalDownloadBytes() const { return totalBytes_; }
    // Files finished so far.
    int CurrentDownloadCount() const { return doneCount_; }
    // Bytes of finished files plus what has arrived of running ones.
    std::uint64_t CurrentDownloadBytes() const;
    // The files this downloader fetches.
    const std::vector<BundleInfo>& Files() const { return files_; }

    // Starts the transfers; does nothing when already begun or ended.
    void BeginDownload();
    // Stops every transfer; the download fails with "user abort". Also before BeginDownload.
    void CancelDownload();

protected:
    void OnUpdate() override;

private:
    struct Job {
        std::size_t file = 0;
        int attempts = 0;
        std::uint64_t resumeFrom = 0;
        std::shared_ptr<net::WebRequest> request;
        std::shared_ptr<net::DownloadHandlerBuffer> buffer;
    };

    void Launch(Job job);
    // Handles a finished transfer; returns the error text of a failed attempt, empty on success.
    std::string Finish(Job& job);
    void StopAll();

    std::weak_ptr<ResourcePackage> package_;
    std::vector<BundleInfo> files_;
    int maxDownloading_;
    int failedTryAgain_;
    int timeout_;
    std::uint64_t totalBytes_ = 0;
    std::uint64_t doneBytes_ = 0;
    int doneCount_ = 0;
    bool begun_ = false;
    std::vector<Job> waiting_;
    std::vector<Job> running_;
};

} // namespace assets
