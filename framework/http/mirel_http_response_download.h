#pragma once
// MirelHttpResponseDownload: an answer that goes to a file; no processor runs on it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/http/mirel_http_response.h"

namespace MirelFramework {

class MirelDownloadHandlerFile;

class MirelHttpResponseDownload : public MirelHttpResponse {
public:
    // Called with (percent, downloaded bytes, content length) on each progress poll.
    using ProgressCallback = std::function<void(float, std::uint64_t, std::uint64_t)>;

    // The file the download goes to.
    std::string DownloadPath;
    // Progress callback; scripts may set it directly.
    ProgressCallback onProgress;

    using MirelHttpResponse::Init;
    // Stores the path and gives the response a new file handler for it.
    void Init(const std::string& filePath);
    // Stores the percent, then calls onProgress when set (a throwing callback is logged).
    void Progress(float value) override;
    // Writes the file, then stores the code; when the file cannot be written the answer fails with
    // the file system's error instead and the old file stays.
    void Success(std::int32_t httpCode) override;
    // Base reset plus handler, path and onProgress cleared.
    void OnRelease() override;

    // The file handler receiving the bytes; null after a reset.
    MirelDownloadHandlerFile* Handler() const { return internalHandler_.get(); }

private:
    std::shared_ptr<MirelDownloadHandlerFile> internalHandler_;
};

} // namespace MirelFramework
