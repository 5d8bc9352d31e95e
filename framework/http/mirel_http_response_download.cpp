/*
 * Collects a transfer in a file handler and has it write the file when the transfer succeeds. Init
 * must run first, as it creates the handler that progress and completion both use; the release
 * drops it together with the callback.
 */
#include "framework/http/mirel_http_response_download.h"

#include <exception>

#include "framework/http/mirel_download_handler_file.h"
#include "platform/engine/log.h"

namespace MirelFramework {

void MirelHttpResponseDownload::Init(const std::string& filePath) {
    DownloadPath = filePath;
    internalHandler_ = std::make_shared<MirelDownloadHandlerFile>(filePath);
    downloadHandler = internalHandler_;
}

void MirelHttpResponseDownload::Progress(float value) {
    MirelHttpResponse::Progress(value);
    if (!onProgress || !internalHandler_) {
        return;
    }
    try {
        onProgress(value, internalHandler_->Downloaded(), internalHandler_->ContentSize());
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what(), "[MirelHttp] download progress callback of " + DownloadPath);
    }
}

void MirelHttpResponseDownload::Success(std::int32_t httpCode) {
    std::string error;
    // The write comes before the code is stored, so a failed write goes through Error: 200 stays
    // as the code, and the text makes IsHttpSuccess false.
    if (internalHandler_ && !internalHandler_->WriteFile(error)) {
        Error(httpCode, "[MirelHttp] cannot write the download to " + DownloadPath + ": " + error);
        return;
    }
    MirelHttpResponse::Success(httpCode);
}

void MirelHttpResponseDownload::OnRelease() {
    MirelHttpResponse::OnRelease();
    internalHandler_ = nullptr;
    DownloadPath.clear();
    onProgress = nullptr;
}

} // namespace MirelFramework
