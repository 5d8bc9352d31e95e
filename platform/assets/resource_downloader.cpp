/*
 * Runs a queue of bundle downloads as one operation. Each file is a Job that waits in waiting_, is
 * sent by Launch into running_, and is judged by Finish once its request is done; a failed job
 * goes back to waiting_ until its attempts run out. OnUpdate first collects finished transfers,
 * then fills the free slots, then tests for the end. A job refers to its file by index, so files_
 * must not change after construction.
 */
#include "platform/assets/resource_downloader.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/assets/asset_system.h"
#include "platform/assets/bundle_format.h"
#include "platform/assets/resource_package.h"
#include "platform/engine/file_io.h"
#include "platform/net/web_request.h"

namespace assets {
namespace {

// Errors from creating the folder are ignored here because the stream then fails to open, and the
// result reports that.
bool WritePart(const std::filesystem::path& part, std::span<const std::uint8_t> data, bool append) {
    std::error_code ec;
    std::filesystem::create_directories(part.parent_path(), ec);
    std::ofstream out(part, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

// A missing or unreadable file counts as 0 bytes, which Launch takes as nothing to resume.
std::uint64_t FileSize(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

} // namespace

ResourceDownloaderOperation::ResourceDownloaderOperation(std::weak_ptr<ResourcePackage> package,
                                                         std::vector<BundleInfo> files, int maxDownloading,
                                                         int failedTryAgain, int timeout)
    : package_(std::move(package)), files_(std::move(files)), maxDownloading_(std::max(1, maxDownloading)),
      failedTryAgain_(std::max(0, failedTryAgain)), timeout_(std::max(0, timeout)) {
    for (const auto& file : files_) {
        totalBytes_ += file.size;
    }
}

ResourceDownloaderOperation::~ResourceDownloaderOperation() {
    StopAll();
}

std::uint64_t ResourceDownloaderOperation::CurrentDownloadBytes() const {
    std::uint64_t bytes = doneBytes_;
    for (const auto& job : running_) {
        // Capped at the manifest size, so that a server sending more than expected cannot push the
        // progress past the total.
        bytes += std::min(files_[job.file].size, job.resumeFrom + job.request->DownloadedBytes());
    }
    return bytes;
}

void ResourceDownloaderOperation::BeginDownload() {
    if (begun_ || IsDone()) {
        return;
    }
    // Jobs are queued here and sent by OnUpdate. An empty list is allowed and succeeds on the
    // first update.
    begun_ = true;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        Job job;
        job.file = i;
        waiting_.push_back(std::move(job));
    }
    Start();
}

void ResourceDownloaderOperation::CancelDownload() {
    if (IsDone()) {
        return;
    }
    StopAll();
    Fail("user abort");
}

void ResourceDownloaderOperation::StopAll() {
    // Dropping a running request stops its transfer without a callback.
    running_.clear();
    waiting_.clear();
}

// Takes the job by value, so its file index is still usable after StopAll has emptied both queues.
void ResourceDownloaderOperation::Launch(Job job) {
    const auto package = package_.lock();
    const auto& remote = package ? package->Parameters().remoteServices : nullptr;
    if (!remote) {
        StopAll();
        Fail("no remote services to download " + files_[job.file].file);
        return;
    }
    const BundleInfo& info = files_[job.file];
    const auto part = package->SandboxDirectory() / "Temp" / (info.file + ".part");
    job.resumeFrom = info.size >= AssetSystem::DownloadResumeThreshold() ? FileSize(part) : 0;
    // A part already as long as the file leaves no range to ask for, so it is removed and the file
    // starts from byte 0.
    if (job.resumeFrom >= info.size) {
        std::error_code ec;
        std::filesystem::remove(part, ec);
        job.resumeFrom = 0;
    }
    // Even attempts use the main address and odd ones the fallback. With failedTryAgain 2 the
    // tries go main, fallback, main.
    const std::string url =
        job.attempts % 2 == 0 ? remote->GetRemoteMainURL(info.file) : remote->GetRemoteFallbackURL(info.file);
    try {
        job.request = std::make_shared<net::WebRequest>(url);
        job.request->SetTimeout(timeout_);
        if (job.resumeFrom > 0) {
            job.request->SetRequestHeader("Range", "bytes=" + std::to_string(job.resumeFrom) + "-");
        }
        job.buffer = std::make_shared<net::DownloadHandlerBuffer>();
        job.request->SetDownloadHandler(job.buffer);
        job.request->Send();
    } catch (const std::exception& e) {
        StopAll();
        Fail(info.file + ": " + e.what());
        return;
    }
    running_.push_back(std::move(job));
}

std::string ResourceDownloaderOperation::Finish(Job& job) {
    const auto package = package_.lock();
    if (!package) {
        return "asset package is gone";
    }
    const BundleInfo& info = files_[job.file];
    const net::WebRequest& request = *job.request;
    const auto part = package->SandboxDirectory() / "Temp" / (info.file + ".part");
    const bool resumable = info.size >= AssetSystem::DownloadResumeThreshold();
    const long code = request.ResponseCode();
    // Only a 206 answer continues the part file. A server that ignores the Range header answers
    // 200 with the whole file, which must replace the part instead of being added to it.
    const bool append = job.resumeFrom > 0 && code == 206;
    const bool answered = request.Result() == net::WebRequestResult::Success && (code == 200 || code == 206);
    std::error_code ec;
    if (!answered) {
        // The status is tested so that the body of an error page, such as a 404, does not end up
        // in the part file.
        if (resumable && (code == 200 || code == 206) && !job.buffer->Data().empty()) {
            WritePart(part, job.buffer->Data(), append); // what arrived is kept for the next attempt
        } else if (!resumable) {
            std::filesystem::remove(part, ec);
        }
        return request.Error().empty() ? "HTTP status " + std::to_string(code) : request.Error();
    }
    if (!WritePart(part, job.buffer->Data(), append)) {
        return "cannot write " + part.string();
    }
    // The whole part is read back from disk, because after a resume the buffer holds only the tail
    // while size and hash cover the full file.
    const auto bytes = engine::ReadFileBytes(part);
    if (!bytes || bytes->size() != info.size || Sha256Hex(*bytes) != info.sha256) {
        std::filesystem::remove(part, ec);
        return "size or SHA-256 does not match the manifest";
    }
    const auto target = package->SandboxDirectory() / "Bundles" / info.file;
    std::filesystem::create_directories(target.parent_path(), ec);
    // The rename comes last: ResolveBundlePath takes a file's presence in Bundles as enough, so
    // only checked files may appear there.
    std::filesystem::rename(part, target, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        return "cannot move the download into the sandbox";
    }
    return {};
}

void ResourceDownloaderOperation::OnUpdate() {
    for (std::size_t i = 0; i < running_.size();) {
        Job& job = running_[i];
        if (!job.request->IsDone()) {
            ++i;
            continue;
        }
        const std::string error = Finish(job);
        if (error.empty()) {
            ++doneCount_;
            // Attempts are counted before the comparison: with failedTryAgain 2, the first and
            // second failures are queued again and the third ends the download.
            doneBytes_ += files_[job.file].size;
        } else if (++job.attempts > failedTryAgain_) {
            // The name is copied first because StopAll clears running_, and the job reference with
            // it.
            const std::string file = files_[job.file].file;
            StopAll();
            Fail(file + ": " + error);
            return;
        } else {
            job.request.reset();
            job.buffer.reset();
            // A retry joins the end of the queue, behind files not yet tried. The moved-out slot
            // is erased below, and i stays put because the next job slides into it.
            waiting_.push_back(std::move(job));
        }
        running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Launch can fail the operation, so IsDone is tested again before each further job.
    while (static_cast<int>(running_.size()) < maxDownloading_ && !waiting_.empty() && !IsDone()) {
        Job job = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        Launch(std::move(job));
    }
    if (!IsDone() && running_.empty() && waiting_.empty()) {
        Succeed();
    }
}

} // namespace assets
