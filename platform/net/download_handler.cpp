/*
 * Copies a handler's bytes into text and collects body chunks in memory.
 */
#include "platform/net/download_handler.h"

namespace net {

std::string DownloadHandler::Text() const {
    auto bytes = Data();
    // Built by length, so zero bytes are kept.
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool DownloadHandlerBuffer::ReceiveData(std::span<const std::uint8_t> chunk) {
    bytes_.insert(bytes_.end(), chunk.begin(), chunk.end());
    return true;
}

} // namespace net
