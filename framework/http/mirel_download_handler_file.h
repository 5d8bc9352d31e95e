#pragma once
// MirelDownloadHandlerFile: keeps a download in memory and writes it to its file in one piece
// when the module accepts the answer.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "framework/codec/bytes.h"
#include "platform/net/download_handler.h"

namespace MirelFramework {

class MirelDownloadHandlerFile : public net::DownloadHandler {
public:
    explicit MirelDownloadHandlerFile(std::filesystem::path path);

    // The file the download goes to.
    const std::filesystem::path& Path() const { return path_; }
    // Body bytes received so far.
    std::uint64_t Downloaded() const { return downloaded_; }
    // The announced length, 0 until announced.
    std::uint64_t ContentSize() const { return contentSize_; }

    void ReceiveContentLength(std::uint64_t length) override { contentSize_ = length; }
    bool ReceiveData(std::span<const std::uint8_t> chunk) override;
    // Downloaded over ContentSize; 0 while no length was announced.
    float Progress() const override;
    std::span<const std::uint8_t> Data() const override { return stream_; }

    // Puts the received bytes in place of the file through a temporary file renamed over it, so
    // the file holds exactly the new bytes, or stays as it was when writing fails (then error says
    // why). Frees the buffer either way.
    bool WriteFile(std::string& error);

private:
    ByteArray stream_;
    std::filesystem::path path_;
    std::uint64_t downloaded_ = 0;
    std::uint64_t contentSize_ = 0;
};

} // namespace MirelFramework
