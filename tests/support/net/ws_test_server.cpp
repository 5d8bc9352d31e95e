/*
 * Serves WebSocket connections, plain or over TLS, on one I/O thread and records what they do for
 * a test to check. Accept() hands each new socket to a Session, which does the TLS handshake if
 * there is one, then the WebSocket handshake, then reads until an error. Options are written
 * straight into Impl, so they must be set before Start() launches the thread. After that the test
 * thread reaches sessions only by posting to the io_context, while results come back through
 * Notify(), which updates the owner's records under its mutex and wakes the Wait calls.
 */
#include "tests/support/net/ws_test_server.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <optional>
#include <stdexcept>
#include <thread>

namespace nibtest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// Copies the text out, because the memory belongs to the BIO and goes away with BIO_free().
std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// A self-signed P-256 certificate for "localhost", valid from an hour ago for a day.
void MakeCertificate(std::string& certificatePem, std::string& keyPem) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (key == nullptr || cert == nullptr) {
        throw std::runtime_error("cannot make a test certificate");
    }
    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"),
                               -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate needs.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // Clients match the host against the alternative name, and CA:TRUE lets the certificate serve
    // as its own trust anchor.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "DNS:localhost"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        // X509_add_ext() stores a copy, so the extension made here is still ours to free.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers all the fields and extensions set above.
    X509_sign(cert, key, EVP_sha256());

    BIO* certBio = BIO_new(BIO_s_mem());
    BIO* keyBio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(certBio, cert);
    PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr);
    certificatePem = BioText(certBio);
    keyPem = BioText(keyBio);
    BIO_free(certBio);
    BIO_free(keyBio);
    X509_free(cert);
    EVP_PKEY_free(key);
}

// What the server keeps of a session, whatever its stream type.
struct SessionBase {
    virtual ~SessionBase() = default;
    virtual void Send(WsTestServer::Bytes message) = 0;
    virtual void Close(std::uint16_t code) = 0;
    virtual void CloseNow() = 0;
};

} // namespace

struct WsTestServer::Impl {
    explicit Impl(WsTestServer& server) : owner(server) {}

    WsTestServer& owner;
    // Declared before the acceptor, which is built from it and must be destroyed first. A single
    // thread runs it, so handlers never overlap and session state needs no strand or lock.
    asio::io_context io{1};
    // Holding a value is what selects TLS, both for new sessions in Accept() and for the scheme in
    // Url().
    std::optional<asio::ssl::context> ssl;
    tcp::acceptor acceptor{io};
    std::thread thread;
    bool echo = false;
    bool hold = false;
    std::vector<Bytes> greeting;
    // I/O thread only.
    std::vector<std::weak_ptr<SessionBase>> sessions;
    std::vector<std::shared_ptr<SessionBase>> held; // sessions whose handshake is left unanswered
    std::weak_ptr<SessionBase> latest;

    void Accept();
    // Records what a session saw and wakes the waiting test.
    void ServerName(std::string name) {
        Notify([&] { owner.lastServerName_ = std::move(name); });
    }
    void ClientJoined() {
        Notify([&] { ++owner.clients_; });
    }
    void ClientLeft() {
        Notify([&] { ++owner.disconnects_; });
    }
    void MessageReceived(Bytes message) {
        Notify([&] { owner.received_.push_back(std::move(message)); });
    }

private:
    // Applies the change under the owner's mutex, the one its getters and WaitFor() lock, then
    // notifies after releasing it so that a woken test does not block on it straight away.
    template <class F> void Notify(F&& change) {
        {
            std::lock_guard lock(owner.mutex_);
            change();
        }
        owner.changed_.notify_all();
    }
};

namespace {

// One connection over a plain or TLS stream. Each pending operation captures a shared pointer to
// the session, so it lives as long as something is in flight and is destroyed, closing its socket,
// when nothing is. It must therefore be owned by a shared_ptr before Start() is called.
template <class Ws> class Session : public SessionBase, public std::enable_shared_from_this<Session<Ws>> {
public:
    template <class... A>
    Session(WsTestServer::Impl& impl, A&&... args) : impl_(impl), ws_(std::forward<A>(args)...) {}

    void Start() {
        // Decided at compile time, because the plain stream has no TLS layer to shake hands with.
        if constexpr (std::is_same_v<Ws, websocket::stream<beast::ssl_stream<beast::tcp_stream>>>) {
            ws_.next_layer().async_handshake(
                asio::ssl::stream_base::server, [self = this->shared_from_this()](error_code ec) {
                    if (ec) {
                        // Returning drops the last reference; the connection counts neither as a
                        // client nor as a disconnect.
                        return;
                    }
                    // The name arrives in the client's hello, so it can be read only now; null
                    // means that none was sent.
                    const char* sni =
                        SSL_get_servername(self->ws_.next_layer().native_handle(), TLSEXT_NAMETYPE_host_name);
                    self->impl_.ServerName(sni ? sni : "");
                    self->AcceptWebSocket();
                });
        } else {
            AcceptWebSocket();
        }
    }

    // Beast allows one write at a time on a stream, so messages queue here and a write is started
    // only when none is running.
    void Send(WsTestServer::Bytes message) override {
        outbox_.push_back(std::move(message));
        if (!writing_) {
            WriteNext();
        }
    }

    void Close(std::uint16_t code) override {
        // Once the stream is closed the pending read fails, and that is what counts the
        // disconnect.
        ws_.async_close(websocket::close_reason(code), [self = this->shared_from_this()](error_code) {});
    }

    // Closes the TCP socket without a closing handshake; pending operations then end with errors
    // and release the session.
    void CloseNow() override { beast::get_lowest_layer(ws_).close(); }

private:
    void AcceptWebSocket() {
        if (impl_.hold) {
            // No operation is pending here, so this reference alone keeps the socket open until
            // Stop() clears the list. Over TLS the server name has already been recorded by now.
            impl_.held.push_back(this->shared_from_this());
            return;
        }
        // The WebSocket layer has its own timeouts, set on the next line; the TCP stream's timer
        // must be off so that the two do not interfere.
        beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.async_accept([self = this->shared_from_this()](error_code ec) {
            if (ec) {
                return;
            }
            self->impl_.latest = self;
            self->impl_.ClientJoined();
            // This handler finishes before anything posted later runs, so a Send() made after
            // WaitForClients() returns goes out behind the greeting.
            for (const auto& message : self->impl_.greeting) {
                self->Send(message);
            }
            self->Read();
        });
    }

    void Read() {
        ws_.async_read(buffer_, [self = this->shared_from_this()](error_code ec, std::size_t) {
            // A normal close arrives here as an error too. Reading starts only after
            // ClientJoined(), so a session adds at most one disconnect and only after it was
            // counted as a client.
            if (ec) {
                self->impl_.ClientLeft();
                return;
            }
            // A flat_buffer is contiguous, so this one range holds the whole message.
            const auto data = self->buffer_.cdata();
            WsTestServer::Bytes message(static_cast<const std::uint8_t*>(data.data()),
                                        static_cast<const std::uint8_t*>(data.data()) + data.size());
            // Reads append to the buffer; without this, "ab" followed by "c" would be recorded as
            // "ab" and "abc".
            self->buffer_.consume(self->buffer_.size());
            // Recorded before the echo leaves, so a test that saw the echo also sees the record.
            self->impl_.MessageReceived(message);
            if (self->impl_.echo) {
                self->Send(std::move(message));
            }
            self->Read();
        });
    }

    void WriteNext() {
        writing_ = true;
        ws_.binary(true);
        // The buffer only refers to the front message, which must stay in place until the handler
        // pops it. Appending to a deque does not move its elements, so Send() may queue more
        // meanwhile.
        ws_.async_write(asio::buffer(outbox_.front()),
                        [self = this->shared_from_this()](error_code ec, std::size_t) {
                            self->outbox_.pop_front();
                            if (ec || self->outbox_.empty()) {
                                self->writing_ = false;
                                return;
                            }
                            // With three queued messages, each completion pops one and starts the
                            // next; the third finds the queue empty and clears writing_.
                            self->WriteNext();
                        });
    }

    WsTestServer::Impl& impl_;
    Ws ws_;
    beast::flat_buffer buffer_;
    std::deque<WsTestServer::Bytes> outbox_;
    bool writing_ = false;
};

} // namespace

void WsTestServer::Impl::Accept() {
    acceptor.async_accept([this](error_code ec, tcp::socket socket) {
        // Closing the acceptor in Stop() ends up here, and not accepting again lets the I/O thread
        // run out of work.
        if (ec) {
            return;
        }
        std::shared_ptr<SessionBase> session;
        if (ssl) {
            using Ws = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
            auto s = std::make_shared<Session<Ws>>(*this, std::move(socket), *ssl);
            s->Start();
            session = s;
        } else {
            using Ws = websocket::stream<beast::tcp_stream>;
            auto s = std::make_shared<Session<Ws>>(*this, std::move(socket));
            s->Start();
            session = s;
        }
        // Held weakly, so the list does not prolong a session; entries of finished sessions stay
        // but fail to lock.
        sessions.push_back(session);
        // One async_accept takes one connection, so it is issued again for the next client.
        Accept();
    });
}

WsTestServer::WsTestServer() : impl_(std::make_unique<Impl>(*this)) {}

WsTestServer::~WsTestServer() {
    // The thread must be joined before Impl goes away: its handlers use Impl, and destroying a
    // joinable std::thread terminates the process.
    Stop();
}

void WsTestServer::SetEcho(bool echo) {
    impl_->echo = echo;
}

void WsTestServer::SetGreeting(std::vector<Bytes> messages) {
    impl_->greeting = std::move(messages);
}

void WsTestServer::SetHoldHandshake(bool hold) {
    impl_->hold = hold;
}

void WsTestServer::EnableTls() {
    MakeCertificate(certificatePem_, keyPem_);
    impl_->ssl.emplace(asio::ssl::context::tls_server);
    impl_->ssl->use_certificate_chain(asio::buffer(certificatePem_));
    impl_->ssl->use_private_key(asio::buffer(keyPem_), asio::ssl::context::pem);
}

void WsTestServer::Start() {
    error_code ec;
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    impl_->acceptor.open(endpoint.protocol(), ec);
    // Later steps are skipped after a failure, so ec still holds the first error when it is
    // reported.
    if (!ec) {
        impl_->acceptor.bind(endpoint, ec);
    }
    if (!ec) {
        impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        throw std::runtime_error("WsTestServer cannot listen: " + ec.message());
    }
    // The endpoint asked for port 0, so the real number is known only after the bind.
    port_ = impl_->acceptor.local_endpoint().port();
    // Must come before the thread starts, since io.run() returns at once when there is no work.
    impl_->Accept();
    impl_->thread = std::thread([this] { impl_->io.run(); });
}

void WsTestServer::Stop() {
    if (!impl_->thread.joinable()) {
        return;
    }
    // The acceptor and sockets are not safe to use from two threads at once, so they are closed on
    // the I/O thread.
    asio::post(impl_->io, [impl = impl_.get()] {
        impl->acceptor.close();
        for (auto& weak : impl->sessions) {
            if (auto session = weak.lock()) {
                session->CloseNow();
            }
        }
        impl->held.clear();
    });
    // The io_context is not stopped by force: the cancelled operations still run their handlers,
    // so disconnects are recorded before this returns.
    impl_->thread.join();
}

std::string WsTestServer::Url(std::string_view path) const {
    return std::string(impl_->ssl ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(port_) +
           std::string(path);
}

void WsTestServer::Send(Bytes message) {
    asio::post(impl_->io, [impl = impl_.get(), message = std::move(message)]() mutable {
        // The message is dropped when no client has finished its handshake or the latest one has
        // gone; an older client still connected does not get it.
        if (auto session = impl->latest.lock()) {
            session->Send(std::move(message));
        }
    });
}

void WsTestServer::Close(std::uint16_t code) {
    asio::post(impl_->io, [impl = impl_.get(), code] {
        if (auto session = impl->latest.lock()) {
            session->Close(code);
        }
    });
}

std::vector<WsTestServer::Bytes> WsTestServer::Received() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, because the I/O thread may append as soon as the lock is released.
    return received_;
}

int WsTestServer::Clients() const {
    std::lock_guard lock(mutex_);
    return clients_;
}

int WsTestServer::Disconnects() const {
    std::lock_guard lock(mutex_);
    return disconnects_;
}

std::string WsTestServer::LastServerName() const {
    std::lock_guard lock(mutex_);
    return lastServerName_;
}

bool WsTestServer::WaitForClients(int count, std::chrono::milliseconds timeout) {
    // Counts run from construction and do not go down, so WaitForClients(2) means two in total,
    // and a number already reached returns at once.
    return WaitFor([&] { return clients_ >= count; }, timeout);
}

bool WsTestServer::WaitForMessages(std::size_t count, std::chrono::milliseconds timeout) {
    return WaitFor([&] { return received_.size() >= count; }, timeout);
}

bool WsTestServer::WaitForDisconnects(int count, std::chrono::milliseconds timeout) {
    return WaitFor([&] { return disconnects_ >= count; }, timeout);
}

} // namespace nibtest
