#pragma once
// One background operation of a WebSocket transport (connect, send, receive or close). The I/O
// thread fills it in and then marks it done; the main thread polls IsDone() each frame without
// blocking and reads the rest once it is done.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/enum_names.h"
#include "platform/engine/in_flight.h"

namespace net {

// The life of a WebSocket connection.
enum class WebSocketState { None, Connecting, Open, CloseSent, Closed, Aborted };
NIB_ENUM_NAMES(WebSocketState, None, Connecting, Open, CloseSent, Closed, Aborted)

// How an operation ended; Running until it has.
enum class WebSocketOpStatus { Running, Succeeded, Failed, Cancelled };
NIB_ENUM_NAMES(WebSocketOpStatus, Running, Succeeded, Failed, Cancelled)

namespace detail {
struct WebSocketOpAccess;
}

// See the top of this file. The fields other than Status() are valid once IsDone(). A connect
// counts as work in flight until it ends.
class WebSocketOp {
public:
    WebSocketOpStatus Status() const { return status_.load(std::memory_order_acquire); }
    bool IsDone() const { return Status() != WebSocketOpStatus::Running; }
    bool Succeeded() const { return Status() == WebSocketOpStatus::Succeeded; }
    bool Cancelled() const { return Status() == WebSocketOpStatus::Cancelled; }
    // Why it failed or was cancelled; empty on success.
    const std::string& Error() const { return error_; }

    // Receive: bytes written to the front of the buffer.
    std::size_t Count() const { return count_; }
    // Receive: the bytes end the current message.
    bool EndOfMessage() const { return endOfMessage_; }
    // Receive: the peer closed the connection; Count() is 0 and the socket is Closed.
    bool CloseReceived() const { return closeReceived_; }
    // Receive with CloseReceived(): the peer's close code and reason.
    int CloseStatus() const { return closeStatus_; }
    const std::string& CloseDescription() const { return closeDescription_; }

private:
    friend struct detail::WebSocketOpAccess;

    std::atomic<WebSocketOpStatus> status_{WebSocketOpStatus::Running};
    engine::InFlightToken inFlight_;
    std::string error_;
    std::size_t count_ = 0;
    bool endOfMessage_ = false;
    bool closeReceived_ = false;
    int closeStatus_ = 0;
    std::string closeDescription_;
};

} // namespace net
