#pragma once
// Where a web request puts the bytes it receives. The request calls a handler on the main thread,
// in this order: the announced content length (when the answer has one), each chunk of the body in
// order, then completion once the whole body has arrived.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace net {

// A custom receiver of a web request's body.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;

    // The length the answer announced (its Content-Length, or a local file's size).
    virtual void ReceiveContentLength(std::uint64_t length) { (void)length; }
    // The next chunk of the body; return false to stop the transfer as a data-processing error.
    virtual bool ReceiveData(std::span<const std::uint8_t> chunk) = 0;
    // The whole body has arrived (for answers with any status; not after a failed transfer).
    virtual void CompleteContent() {}
    // Progress from 0 to 1 as the handler counts it; negative lets the request compute it.
    virtual float Progress() const { return -1.0f; }
    // The bytes received so far, for handlers that keep them.
    virtual std::span<const std::uint8_t> Data() const { return {}; }
    // Data() read as UTF-8 text.
    std::string Text() const;
};

// Keeps the whole body in memory.
class DownloadHandlerBuffer : public DownloadHandler {
public:
    bool ReceiveData(std::span<const std::uint8_t> chunk) override;
    std::span<const std::uint8_t> Data() const override { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace net
