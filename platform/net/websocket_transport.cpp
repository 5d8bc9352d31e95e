#include "platform/net/websocket_transport.h"

#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <functional>
#include <thread>
#include <utility>

#include "platform/engine/errors.h"
#include "platform/net/websocket_url.h"

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace detail {

// Writes the results of an operation; the status goes last, with release order, and only then
// does the operation leave the work in flight.
struct WebSocketOpAccess {
    static void CountInFlight(WebSocketOp& op) { op.inFlight_.Begin(); }
    static void Succeed(WebSocketOp& op) {
        op.status_.store(WebSocketOpStatus::Succeeded, std::memory_order_release);
        op.inFlight_.End();
    }
    static void Received(WebSocketOp& op, std::size_t count, bool endOfMessage) {
        op.count_ = count;
        op.endOfMessage_ = endOfMessage;
        Succeed(op);
    }
    static void CloseReceived(WebSocketOp& op, int status, std::string description) {
        op.closeReceived_ = true;
        op.endOfMessage_ = true;
        op.closeStatus_ = status;
        op.closeDescription_ = std::move(description);
        Succeed(op);
    }
    static void End(WebSocketOp& op, WebSocketOpStatus status, std::string error) {
        op.error_ = std::move(error);
        op.status_.store(status, std::memory_order_release);
        op.inFlight_.End();
    }
};

// The I/O thread of one transport.
struct WebSocketIo {
    asio::io_context context{1};
    asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(context);
    std::thread thread;

    WebSocketIo() : thread([this] { context.run(); }) {}
};

// The socket and everything it needs; lives on the I/O thread (only the atomics are shared).
class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
public:
    using Plain = websocket::stream<beast::tcp_stream>;
    using Tls = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
    using OpPtr = std::shared_ptr<WebSocketOp>;
    using Bytes = std::shared_ptr<std::vector<std::uint8_t>>;

    explicit WebSocketSession(asio::io_context& context) : context_(context), resolver_(context) {}

    std::atomic<WebSocketState> state{WebSocketState::None};
    std::atomic<bool> aborted{false};
    std::atomic<bool> sendRunning{false};
    std::atomic<bool> recvRunning{false};

    // Any thread: marks the session aborted and closes the socket on the I/O thread.
    void RequestAbort() {
        if (aborted.exchange(true)) {
            return;
        }
        WebSocketState expected = state.load();
        while (expected != WebSocketState::Closed &&
               !state.compare_exchange_weak(expected, WebSocketState::Aborted)) {
        }
        asio::post(context_, [self = shared_from_this()] { self->AbortNow(); });
    }

    void Post(std::function<void(WebSocketSession&)> fn) {
        asio::post(context_, [self = shared_from_this(), fn = std::move(fn)] { fn(*self); });
    }

    void Connect(WebSocketUrl url, OpPtr op) {
        url_ = std::move(url);
        connectOp_ = std::move(op);
        if (Bail({}, *connectOp_, WebSocketState::Closed)) {
            return;
        }
        if (url_.secure) {
            ssl_ = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
            ssl_->set_default_verify_paths();
            ssl_->set_verify_mode(asio::ssl::verify_peer);
            SSL_CTX_set_min_proto_version(ssl_->native_handle(), TLS1_2_VERSION);
            tls_ = std::make_unique<Tls>(context_, *ssl_);
        } else {
            plain_ = std::make_unique<Plain>(context_);
        }
        resolver_.async_resolve(
            url_.host, url_.port,
            [self = shared_from_this()](error_code ec, tcp::resolver::results_type results) {
                if (self->Bail(ec, *self->connectOp_, WebSocketState::Closed)) {
                    return;
                }
                self->Visit([&](auto& ws) { self->ConnectTcp(ws, results); });
            });
    }

    void Send(Bytes bytes, OpPtr op) {
        if (aborted.load()) {
            sendRunning.store(false);
            WebSocketOpAccess::End(*op, WebSocketOpStatus::Cancelled, "the connection was aborted");
            return;
        }
        Visit([&](auto& ws) {
            ws.binary(true);
            ws.async_write(asio::buffer(*bytes),
                           [self = shared_from_this(), bytes, op](error_code ec, std::size_t) {
                               self->sendRunning.store(false);
                               if (self->Bail(ec, *op, WebSocketState::Aborted)) {
                                   return;
                               }
                               WebSocketOpAccess::Succeed(*op);
                           });
        });
    }

    void Receive(Bytes buffer, OpPtr op) {
        if (aborted.load()) {
            recvRunning.store(false);
            WebSocketOpAccess::End(*op, WebSocketOpStatus::Cancelled, "the connection was aborted");
            return;
        }
        Visit([&](auto& ws) {
            ws.async_read_some(
                asio::buffer(buffer->data(), buffer->size()),
                [self = shared_from_this(), &ws, buffer, op](error_code ec, std::size_t count) {
                    self->recvRunning.store(false);
                    if (ec == websocket::error::closed && !self->aborted.load()) {
                        self->state.store(WebSocketState::Closed);
                        WebSocketOpAccess::CloseReceived(
                            *op, ws.reason().code,
                            std::string(ws.reason().reason.data(), ws.reason().reason.size()));
                        return;
                    }
                    if (self->Bail(ec, *op, WebSocketState::Aborted)) {
                        return;
                    }
                    WebSocketOpAccess::Received(*op, count, ws.is_message_done());
                });
        });
    }

    void Close(std::uint16_t code, std::string reason, OpPtr op) {
        if (Bail({}, *op, WebSocketState::Aborted)) {
            return;
        }
        websocket::close_reason why(code);
        // A close frame carries at most 123 bytes of reason.
        why.reason.assign(reason.data(), std::min<std::size_t>(reason.size(), why.reason.max_size()));
        Visit([&](auto& ws) {
            ws.async_close(why, [self = shared_from_this(), op](error_code ec) {
                if (self->Bail(ec, *op, WebSocketState::Aborted)) {
                    return;
                }
                self->state.store(WebSocketState::Closed);
                WebSocketOpAccess::Succeed(*op);
            });
        });
    }

private:
    template <class F> void Visit(F&& f) {
        if (plain_) {
            f(*plain_);
        } else if (tls_) {
            f(*tls_);
        }
    }

    // Ends op when the session was aborted or ec is an error; the state becomes failedState on an
    // error (an abort keeps Aborted). True when op was ended.
    bool Bail(error_code ec, WebSocketOp& op, WebSocketState failedState) {
        if (aborted.load()) {
            WebSocketOpAccess::End(op, WebSocketOpStatus::Cancelled, "the connection was aborted");
            return true;
        }
        if (!ec) {
            return false;
        }
        state.store(failedState);
        WebSocketOpAccess::End(op, WebSocketOpStatus::Failed, Describe(ec));
        return true;
    }

    std::string Describe(error_code ec) const {
        std::string text = ec.message();
        if (tls_ && ec.category() == asio::error::get_ssl_category()) {
            const long verify = SSL_get_verify_result(tls_->next_layer().native_handle());
            if (verify != X509_V_OK) {
                text += " (";
                text += X509_verify_cert_error_string(verify);
                text += ")";
            }
        }
        return text;
    }

    template <class Ws> void ConnectTcp(Ws& ws, const tcp::resolver::results_type& results) {
        beast::get_lowest_layer(ws).async_connect(
            results, [self = shared_from_this(), &ws](error_code ec, const tcp::endpoint&) {
                if (self->Bail(ec, *self->connectOp_, WebSocketState::Closed)) {
                    return;
                }
                if constexpr (std::is_same_v<Ws, Tls>) {
                    self->HandshakeTls(ws);
                } else {
                    self->HandshakeWebSocket(ws);
                }
            });
    }

    void HandshakeTls(Tls& ws) {
        SSL* ssl = ws.next_layer().native_handle();
        error_code notAddress;
        asio::ip::make_address(url_.host, notAddress);
        if (notAddress) {
            // A host name: sent as SNI and matched against the certificate's names.
            SSL_set_tlsext_host_name(ssl, url_.host.c_str());
            SSL_set1_host(ssl, url_.host.c_str());
        } else {
            X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), url_.host.c_str());
        }
        ws.next_layer().async_handshake(asio::ssl::stream_base::client,
                                        [self = shared_from_this(), &ws](error_code ec) {
                                            if (self->Bail(ec, *self->connectOp_, WebSocketState::Closed)) {
                                                return;
                                            }
                                            self->HandshakeWebSocket(ws);
                                        });
    }

    template <class Ws> void HandshakeWebSocket(Ws& ws) {
        beast::get_lowest_layer(ws).expires_never();
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        // Frames are read as a byte stream in pieces, so a long message needs no memory of its own.
        ws.read_message_max(0);
        ws.async_handshake(url_.hostHeader, url_.target, [self = shared_from_this()](error_code ec) {
            if (self->Bail(ec, *self->connectOp_, WebSocketState::Closed)) {
                return;
            }
            self->state.store(WebSocketState::Open);
            WebSocketOpAccess::Succeed(*self->connectOp_);
        });
    }

    void AbortNow() {
        resolver_.cancel();
        Visit([](auto& ws) { beast::get_lowest_layer(ws).close(); });
    }

    asio::io_context& context_;
    tcp::resolver resolver_;
    WebSocketUrl url_;
    OpPtr connectOp_;
    std::unique_ptr<asio::ssl::context> ssl_;
    std::unique_ptr<Plain> plain_;
    std::unique_ptr<Tls> tls_;
};

} // namespace detail

WebSocketTransport::WebSocketTransport() = default;

WebSocketTransport::~WebSocketTransport() {
    token_.Unregister(cancelRegistration_);
    Abort();
    if (io_) {
        io_->guard.reset();
        io_->thread.join();
    }
    session_.reset(); // before the I/O context it was built on
}

std::shared_ptr<const WebSocketOp> WebSocketTransport::ConnectAsync(const std::string& url,
                                                                    CancellationToken token) {
    if (io_ || session_ || refused_) {
        throw engine::InvalidOperationError("ConnectAsync was already called on this WebSocket");
    }
    auto op = std::make_shared<WebSocketOp>();
    std::string error;
    auto parsed = ParseWebSocketUrl(url, &error);
    if (!parsed) {
        refused_ = true;
        detail::WebSocketOpAccess::End(*op, WebSocketOpStatus::Failed,
                                       "invalid WebSocket URL \"" + url + "\": " + error);
        return op;
    }
    detail::WebSocketOpAccess::CountInFlight(*op);
    io_ = std::make_unique<detail::WebSocketIo>();
    session_ = std::make_shared<detail::WebSocketSession>(io_->context);
    session_->state.store(WebSocketState::Connecting);
    session_->Post([url = std::move(*parsed), op](detail::WebSocketSession& s) mutable {
        s.Connect(std::move(url), op);
    });
    token_ = std::move(token);
    cancelRegistration_ = token_.Register([weak = std::weak_ptr(session_)] {
        if (auto session = weak.lock()) {
            session->RequestAbort();
        }
    });
    return op;
}

WebSocketState WebSocketTransport::State() const {
    if (!session_) {
        return refused_ ? WebSocketState::Closed : WebSocketState::None;
    }
    return session_->state.load();
}

std::shared_ptr<const WebSocketOp> WebSocketTransport::SendAsync(std::vector<std::uint8_t> bytes) {
    if (State() != WebSocketState::Open) {
        throw engine::InvalidOperationError("the WebSocket is not open");
    }
    if (session_->sendRunning.exchange(true)) {
        throw engine::InvalidOperationError("a send is already running on this WebSocket");
    }
    auto op = std::make_shared<WebSocketOp>();
    auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    session_->Post([shared, op](detail::WebSocketSession& s) { s.Send(shared, op); });
    return op;
}

std::shared_ptr<const WebSocketOp>
WebSocketTransport::ReceiveAsync(std::shared_ptr<std::vector<std::uint8_t>> buffer) {
    if (!buffer || buffer->empty()) {
        throw engine::ArgumentError("ReceiveAsync needs a buffer of at least one byte");
    }
    if (State() != WebSocketState::Open) {
        throw engine::InvalidOperationError("the WebSocket is not open");
    }
    if (session_->recvRunning.exchange(true)) {
        throw engine::InvalidOperationError("a receive is already running on this WebSocket");
    }
    auto op = std::make_shared<WebSocketOp>();
    session_->Post([buffer = std::move(buffer), op](detail::WebSocketSession& s) { s.Receive(buffer, op); });
    return op;
}

std::shared_ptr<const WebSocketOp> WebSocketTransport::CloseAsync(std::uint16_t code, std::string reason) {
    if (State() != WebSocketState::Open) {
        throw engine::InvalidOperationError("the WebSocket is not open");
    }
    session_->state.store(WebSocketState::CloseSent);
    auto op = std::make_shared<WebSocketOp>();
    session_->Post([code, reason = std::move(reason), op](detail::WebSocketSession& s) mutable {
        s.Close(code, std::move(reason), op);
    });
    return op;
}

void WebSocketTransport::Abort() {
    if (session_) {
        session_->RequestAbort();
    }
}

} // namespace net
