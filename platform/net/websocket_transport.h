#pragma once
// A WebSocket client connection over Boost.Beast: ws:// and wss:// (OpenSSL; the certificate
// chain and the host name are always verified, the name is sent as SNI).
//
//   net::WebSocketTransport ws;
//   auto connect = ws.ConnectAsync("wss://example.test/game", cts.Token());
//   ... each frame: if (connect->IsDone() && connect->Succeeded()) ...
//   auto send = ws.SendAsync(bytes);                 // one binary message
//   auto recv = ws.ReceiveAsync(buffer);             // up to buffer->size() bytes
//   ws.Abort();                                      // or CloseAsync() for a close handshake
//
// Threads: each transport runs its socket on one I/O thread of its own, started by ConnectAsync.
// The methods here are called from one thread (the main thread); they never block except the
// destructor, which aborts and then joins the I/O thread. Results come back as WebSocketOp
// records that the caller polls. At most one send and one receive run at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/websocket_cancellation.h"
#include "platform/net/websocket_op.h"

namespace net {

namespace detail {
class WebSocketSession;
struct WebSocketIo;
} // namespace detail

// See the top of this file.
class WebSocketTransport {
public:
    WebSocketTransport();
    // Aborts the connection and waits for the I/O thread to end; no operation finishes later.
    ~WebSocketTransport();
    WebSocketTransport(const WebSocketTransport&) = delete;
    WebSocketTransport& operator=(const WebSocketTransport&) = delete;

    // Starts connecting to a ws:// or wss:// URL. A bad URL, a refused or failed connection, a
    // failed certificate check or handshake end the operation as Failed; cancelling token or
    // Abort() end it as Cancelled. Throws engine::InvalidOperationError when called twice.
    std::shared_ptr<const WebSocketOp> ConnectAsync(const std::string& url, CancellationToken token = {});

    WebSocketState State() const;

    // Sends bytes as one complete binary message. Throws engine::InvalidOperationError when the
    // socket is not open or a send is still running.
    std::shared_ptr<const WebSocketOp> SendAsync(std::vector<std::uint8_t> bytes);

    // Receives what comes next of the current message into the front of *buffer, at most its
    // size; the buffer must not be touched until the operation is done. A close from the peer
    // ends it with CloseReceived(). Throws engine::ArgumentError for a null or empty buffer and
    // engine::InvalidOperationError when the socket is not open or a receive is still running.
    std::shared_ptr<const WebSocketOp> ReceiveAsync(std::shared_ptr<std::vector<std::uint8_t>> buffer);

    // Starts the close handshake with a close code and reason. Throws
    // engine::InvalidOperationError when the socket is not open.
    std::shared_ptr<const WebSocketOp> CloseAsync(std::uint16_t code = 1000, std::string reason = {});

    // Drops the connection at once: the state becomes Aborted and running operations end as
    // Cancelled. Does nothing before ConnectAsync or once aborted.
    void Abort();

private:
    std::unique_ptr<detail::WebSocketIo> io_;
    std::shared_ptr<detail::WebSocketSession> session_;
    CancellationToken token_;
    std::uint64_t cancelRegistration_ = 0;
    bool refused_ = false; // ConnectAsync was given a bad URL
};

} // namespace net
