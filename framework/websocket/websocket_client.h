#pragma once
// WebSocketClient: one framed binary WebSocket connection, driven from the main thread once per
// frame. The transport connects, sends and receives in the background; MainThreadUpdate polls it:
// at most one message leaves per frame, one receive is in flight, and the frames cut from what
// arrived go to the listener (normally an EventListenerWrap's Wrap()).
//
// A client serves one connection: Disconnect cancels it for good. Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/websocket/byte_buffer.h"
#include "framework/websocket/len_type_splitor.h"
#include "framework/websocket/message_data.h"
#include "framework/websocket/websocket_event_listener.h"
#include "platform/net/websocket_cancellation.h"
#include "platform/net/websocket_op.h"

namespace net {
class WebSocketTransport;
}

namespace MirelFramework {

class WebSocketClient {
public:
    // receiveBufferSize: the most bytes one receive takes; maxFrameLength: the largest declared
    // frame length accepted. Throws engine::ArgumentError when receiveBufferSize < 1 or the cap
    // is below 2.
    WebSocketClient(int receiveBufferSize, std::shared_ptr<WebSocketEventListener> listener,
                    std::int32_t maxFrameLength = LenTypeSplitor::kDefaultMaxFrameLength);
    // Drops the connection without events.
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Starts connecting; false when a socket exists already (also after a failed attempt, until
    // Disconnect). The listener hears OnOpen, or OnException when the attempt fails.
    bool Connect(const std::string& url);
    // Queues message when the socket is open and the client not cancelled; otherwise logs why and
    // drops it.
    void Send(std::shared_ptr<MessageData> message);
    // Aborts the socket and forgets the pending operations; the first time, cancels the client and
    // tells the listener OnClose(false). Queued messages stay unsent.
    void Disconnect();
    // Once per frame: the send, receive and decode steps.
    void MainThreadUpdate();

    // Not cancelled, and the socket exists and is open.
    bool CanTick() const;
    // No send is running.
    bool CanSend() const;
    // No receive is pending.
    bool CanStartRecv() const;
    // A receive is pending and has finished.
    bool RecvComplete() const;
    // Starts a receive when none is pending.
    void TryRecv();

    const std::string& Url() const { return wsUrl_; }
    // Messages queued and not yet sent.
    std::size_t QueuedCount() const { return sendQueue_.size(); }

private:
    using Op = std::shared_ptr<const net::WebSocketOp>;

    // Each returns false when the client disconnected (or must stop this frame).
    bool PollConnect();
    bool SettleSend();
    bool SettleRecv();
    void SendStep();
    void DecodeStep();

    std::deque<std::shared_ptr<MessageData>> sendQueue_;
    std::shared_ptr<std::vector<std::uint8_t>> buffer_;
    ByteBuffer recvBuffer_;
    std::shared_ptr<WebSocketEventListener> listener_;
    net::CancellationSource cts_;
    std::unique_ptr<net::WebSocketTransport> ws_;
    LenTypeSplitor lengthBaseSplitter_;
    std::string wsUrl_;
    Op connectTask_;
    Op sendTask_;
    Op recvTask_;
};

} // namespace MirelFramework
