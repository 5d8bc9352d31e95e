/*
 * Collects body chunks in memory, tracks progress against the announced length and writes the
 * result to disk in one go.
 */
#include "framework/http/mirel_download_handler_file.h"

#include <utility>

#include "platform/engine/file_io.h"

namespace MirelFramework {

MirelDownloadHandlerFile::MirelDownloadHandlerFile(std::filesystem::path path) : path_(std::move(path)) {}

bool MirelDownloadHandlerFile::ReceiveData(std::span<const std::uint8_t> chunk) {
    stream_.insert(stream_.end(), chunk.begin(), chunk.end());
    // Counted apart from stream_, so the total survives WriteFile emptying the buffer.
    downloaded_ += chunk.size();
    return true;
}

float MirelDownloadHandlerFile::Progress() const {
    if (contentSize_ == 0) {
        return 0.0f;
    }
    // For example, 512 of 2048 bytes gives 0.25.
    return static_cast<float>(static_cast<double>(downloaded_) / static_cast<double>(contentSize_));
}

bool MirelDownloadHandlerFile::WriteFile(std::string& error) {
    const bool written = engine::WriteFileAtomic(path_, AsText(stream_), &error);
    // Swapping with a temporary gives the memory back, which clear() need not do. Call WriteFile
    // once: a second call would write an empty file.
    ByteArray().swap(stream_);
    return written;
}

} // namespace MirelFramework
