#pragma once
// A loopback WebSocket server for tests, on Boost.Beast: bound to 127.0.0.1 on a free port, serving
// on its own thread between Start() and Stop(). It records every binary message it receives, can
// echo them, greets each client with scripted messages, and sends or closes on request. With
// EnableTls() it speaks wss with a fresh self-signed certificate for "localhost".
//
// Send() and Close() go to the most recent client; the Wait* calls block the test thread (never
// the player) until a condition holds or the timeout passes.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace nibtest {

class WsTestServer {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr std::chrono::milliseconds kWait{5000};

    WsTestServer();
    ~WsTestServer();
    WsTestServer(const WsTestServer&) = delete;
    WsTestServer& operator=(const WsTestServer&) = delete;

    // Options; before Start().
    // Sends every received message straight back.
    void SetEcho(bool echo);
    // Messages sent to each client right after its handshake, in order.
    void SetGreeting(std::vector<Bytes> messages);
    // Accepts connections but never answers their WebSocket handshake.
    void SetHoldHandshake(bool hold);
    // Serves wss with a new self-signed certificate for "localhost" (see CertificatePem).
    void EnableTls();
    // The certificate in PEM form, empty without TLS; trust it to connect.
    const std::string& CertificatePem() const { return certificatePem_; }

    // Binds a free port on 127.0.0.1 and serves on a thread; throws std::runtime_error on failure.
    void Start();
    // Closes every connection, stops serving and joins the thread. Safe to repeat.
    void Stop();

    int Port() const { return port_; }
    // "ws://127.0.0.1:<port>" + path (wss with TLS).
    std::string Url(std::string_view path = "/") const;

    // Sends one binary message to the latest client.
    void Send(Bytes message);
    // Starts the close handshake with the latest client.
    void Close(std::uint16_t code = 1000);

    // The binary messages received so far, in order.
    std::vector<Bytes> Received() const;
    // Handshakes completed so far.
    int Clients() const;
    // Connections that ended so far.
    int Disconnects() const;
    // The server name (SNI) of the latest TLS client, empty when it sent none.
    std::string LastServerName() const;

    bool WaitForClients(int count, std::chrono::milliseconds timeout = kWait);
    bool WaitForMessages(std::size_t count, std::chrono::milliseconds timeout = kWait);
    bool WaitForDisconnects(int count, std::chrono::milliseconds timeout = kWait);

    struct Impl; // the I/O side (public for the sessions of the .cpp)

private:
    template <class Pred> bool WaitFor(Pred pred, std::chrono::milliseconds timeout) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, pred);
    }

    std::unique_ptr<Impl> impl_;
    std::string certificatePem_;
    std::string keyPem_;
    int port_ = 0;

    friend struct Impl;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Bytes> received_;
    int clients_ = 0;
    int disconnects_ = 0;
    std::string lastServerName_;
};

} // namespace nibtest
