/*
 * Checks WebSocket URL parsing, the client transport against a local test server, the cancellation
 * source, and certificate checks over TLS. The transport's calls return operations that finish
 * later, so the tests start one, poll it through a shared helper with a five-second limit, and
 * then read its outcome and the transport's state. The server lives in the fixture and is
 * configured and started by each test or by the TLS fixture's constructor. Server-side effects are
 * waited for separately, since a finished client operation does not show what the server has seen.
 */
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/errors.h"
#include "platform/engine/in_flight.h"
#include "platform/net/websocket_cancellation.h"
#include "platform/net/websocket_transport.h"
#include "platform/net/websocket_url.h"
#include "tests/support/engine/temp_dir.h"
#include "tests/support/net/ws_test_server.h"

namespace {

using net::WebSocketOp;
using net::WebSocketOpStatus;
using net::WebSocketState;
using net::WebSocketTransport;
using Bytes = std::vector<std::uint8_t>;

// Polls op (as a frame loop would) until it is done or 5 s have passed; returns IsDone().
bool AwaitDone(const WebSocketOp& op) {
    // The steady clock keeps the limit at five seconds even if the system time is changed
    // meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!op.IsDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    return op.IsDone();
}

// Connects and returns whether the connection opened.
bool Open(WebSocketTransport& ws, const std::string& url) {
    auto op = ws.ConnectAsync(url);
    // Success is asked for only once the operation is done; a timeout counts as not opened.
    return AwaitDone(*op) && op->Succeeded();
}

// Receives one whole message.
Bytes ReceiveMessage(WebSocketTransport& ws) {
    // A message longer than 64 bytes arrives in pieces: 100 bytes would take at least two
    // receives, with the end flag set on the last one only.
    auto buffer = std::make_shared<Bytes>(64);
    Bytes message;
    for (;;) {
        auto op = ws.ReceiveAsync(buffer);
        if (!AwaitDone(*op) || !op->Succeeded()) {
            // The failure is recorded without leaving the test, because this function returns a
            // value and ASSERT needs a void one. The caller gets the bytes gathered so far.
            ADD_FAILURE() << "receive failed: " << op->Error();
            return message;
        }
        message.insert(message.end(), buffer->begin(), buffer->begin() + static_cast<long>(op->Count()));
        if (op->EndOfMessage()) {
            return message;
        }
    }
}

TEST(WebSocketUrl, ParsesTheWebSocketForms) {
    struct Case {
        std::string url;
        bool secure;
        std::string host, port, target, hostHeader;
    };
    // The rows fix these rules: scheme and host ignore case, a missing port becomes 80 or 443, and
    // a missing path becomes "/", even before a query. The host header leaves out the scheme's
    // default port, even when it was written out as in the fourth row. An IPv6 address loses its
    // brackets in host but keeps them in the header.
    for (const Case& c : {
             Case{"ws://Example.test/game?x=1", false, "example.test", "80", "/game?x=1", "example.test"},
             Case{"wss://example.test", true, "example.test", "443", "/", "example.test"},
             Case{"WSS://example.test:8443/a", true, "example.test", "8443", "/a", "example.test:8443"},
             Case{"ws://127.0.0.1:80?q", false, "127.0.0.1", "80", "/?q", "127.0.0.1"},
             Case{"ws://[::1]:9000/p", false, "::1", "9000", "/p", "[::1]:9000"},
         }) {
        SCOPED_TRACE(c.url);
        auto url = net::ParseWebSocketUrl(c.url);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->secure, c.secure);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
        EXPECT_EQ(url->hostHeader, c.hostHeader);
    }
}

TEST(WebSocketUrl, RefusesWhatItCannotConnectTo) {
    // Among the refused forms are ports on either side of the range 1 to 65535, a port with
    // trailing letters, user information, a fragment, an unclosed bracket and a space. Each
    // refusal must also fill in the error text.
    for (const char* url :
         {"http://example.test/", "example.test", "ws://", "ws://:80/", "ws://a:0/", "ws://a:65536/",
          "ws://a:8x/", "ws://user@a/", "ws://a/#frag", "ws://[::1/", "ws://a b/"}) {
        SCOPED_TRACE(url);
        std::string error;
        EXPECT_FALSE(net::ParseWebSocketUrl(url, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

class WebSocketTransportTest : public ::testing::Test {
protected:
    // Locals of a test body, such as its transport, are destroyed before the fixture, so the
    // server is still there while they shut down. Some tests stop the server themselves, so Stop
    // has to accept a second call.
    ~WebSocketTransportTest() override { server.Stop(); }
    nibtest::WsTestServer server;
};

TEST_F(WebSocketTransportTest, SendsAndReceivesBinaryMessages) {
    server.SetEcho(true);
    server.Start();
    WebSocketTransport ws;
    EXPECT_EQ(ws.State(), WebSocketState::None);
    ASSERT_TRUE(Open(ws, server.Url("/game")));
    EXPECT_EQ(ws.State(), WebSocketState::Open);

    const Bytes message{0, 1, 2, 0xFF, 0x80};
    auto send = ws.SendAsync(message);
    ASSERT_TRUE(AwaitDone(*send));
    EXPECT_TRUE(send->Succeeded()) << send->Error();
    // The finished send says nothing about when the server reads the message, so wait before
    // indexing the received list.
    ASSERT_TRUE(server.WaitForMessages(1));
    EXPECT_EQ(server.Received()[0], message);
    EXPECT_EQ(ReceiveMessage(ws), message);
}

TEST_F(WebSocketTransportTest, AReceiveStopsAtTheBufferAndAtTheMessageEnd) {
    server.Start();
    WebSocketTransport ws;
    ASSERT_TRUE(Open(ws, server.Url()));
    // The server sends to connected clients, and it may register the new one slightly later than
    // the client sees the connection open.
    ASSERT_TRUE(server.WaitForClients(1));
    server.Send(Bytes(10, 7));
    server.Send(Bytes{9});

    auto buffer = std::make_shared<Bytes>(6);
    std::vector<std::pair<std::size_t, bool>> reads; // count, end of message
    // With a 6-byte buffer the 10-byte message is read as 6 bytes without the end flag and 4 with
    // it. The last read has room for more but must not run on into the next message, so the single
    // byte comes alone.
    while (reads.size() < 3) {
        auto op = ws.ReceiveAsync(buffer);
        ASSERT_TRUE(AwaitDone(*op));
        ASSERT_TRUE(op->Succeeded()) << op->Error();
        reads.emplace_back(op->Count(), op->EndOfMessage());
    }
    EXPECT_EQ(reads, (std::vector<std::pair<std::size_t, bool>>{{6, false}, {4, true}, {1, true}}));
}

TEST_F(WebSocketTransportTest, OneReceiveAndOneSendAtATime) {
    server.Start();
    WebSocketTransport ws;
    // Sending before any connect throws at the call itself instead of giving back an operation
    // that fails.
    EXPECT_THROW(ws.SendAsync({1}), engine::InvalidOperationError);
    ASSERT_TRUE(Open(ws, server.Url()));
    auto buffer = std::make_shared<Bytes>(8);
    auto pending = ws.ReceiveAsync(buffer);
    EXPECT_THROW(ws.ReceiveAsync(buffer), engine::InvalidOperationError);
    // A receive is still pending here, yet the empty buffer is reported as an argument error, so
    // the buffer is checked before the pending receive.
    EXPECT_THROW(ws.ReceiveAsync(std::make_shared<Bytes>()), engine::ArgumentError);
    EXPECT_THROW(ws.ConnectAsync(server.Url()), engine::InvalidOperationError);
    // The refused calls must leave the first receive waiting.
    EXPECT_FALSE(pending->IsDone());
}

TEST_F(WebSocketTransportTest, AServerCloseEndsTheReceiveWithItsStatus) {
    server.Start();
    WebSocketTransport ws;
    ASSERT_TRUE(Open(ws, server.Url()));
    ASSERT_TRUE(server.WaitForClients(1));
    // The receive is started before the server closes, so the close has to end an operation that
    // is already waiting.
    auto op = ws.ReceiveAsync(std::make_shared<Bytes>(8));
    server.Close(4001);
    ASSERT_TRUE(AwaitDone(*op));
    // A close from the peer is a successful receive with no bytes. A caller has to look at
    // CloseReceived to tell it from an empty message.
    EXPECT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_TRUE(op->CloseReceived());
    EXPECT_EQ(op->Count(), 0u);
    EXPECT_EQ(op->CloseStatus(), 4001);
    EXPECT_EQ(ws.State(), WebSocketState::Closed);
}

TEST_F(WebSocketTransportTest, ACloseHandshakeClosesBothEnds) {
    server.Start();
    WebSocketTransport ws;
    ASSERT_TRUE(Open(ws, server.Url()));
    auto op = ws.CloseAsync(1000, "bye");
    // The state changes before CloseAsync returns; Closed follows once the handshake is complete.
    EXPECT_EQ(ws.State(), WebSocketState::CloseSent);
    ASSERT_TRUE(AwaitDone(*op));
    EXPECT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_EQ(ws.State(), WebSocketState::Closed);
    EXPECT_TRUE(server.WaitForDisconnects(1));
}

TEST_F(WebSocketTransportTest, ConnectFailuresEndTheOperationAsFailed) {
    server.Start();
    // The URL is taken while the server runs, because it holds the port; after the stop nothing of
    // this test listens there.
    const std::string closedPort = server.Url();
    server.Stop();
    // The first URL has the wrong scheme and the second a port without a listener. Both are
    // reported through the operation, so a caller needs no separate handling for a malformed URL.
    for (const std::string& url : {std::string("http://127.0.0.1/"), closedPort}) {
        SCOPED_TRACE(url);
        WebSocketTransport ws;
        auto op = ws.ConnectAsync(url);
        ASSERT_TRUE(AwaitDone(*op));
        EXPECT_EQ(op->Status(), WebSocketOpStatus::Failed);
        EXPECT_FALSE(op->Error().empty());
        EXPECT_EQ(ws.State(), WebSocketState::Closed);
    }
}

TEST_F(WebSocketTransportTest, CancellingOrAbortingAPendingConnectCancelsIt) {
    // A held handshake keeps the connect pending, so the Connecting state and the in-flight count
    // can be checked without racing the server.
    server.SetHoldHandshake(true);
    server.Start();
    for (bool viaToken : {true, false}) {
        SCOPED_TRACE(viaToken ? "token" : "abort");
        net::CancellationSource cts;
        WebSocketTransport ws;
        auto op = ws.ConnectAsync(server.Url(), cts.Token());
        EXPECT_EQ(ws.State(), WebSocketState::Connecting);
        EXPECT_EQ(engine::InFlight::Count(), 1) << "a pending connect is work in flight";
        if (viaToken) {
            cts.Cancel();
        } else {
            ws.Abort();
        }
        ASSERT_TRUE(AwaitDone(*op));
        EXPECT_EQ(op->Status(), WebSocketOpStatus::Cancelled);
        EXPECT_EQ(ws.State(), WebSocketState::Aborted);
        // The operation may be seen as done a moment before its in-flight entry is gone, so the
        // count is checked after a bounded wait.
        engine::InFlight::WaitUntilIdle(5.0);
        EXPECT_EQ(engine::InFlight::Count(), 0);
    }
}

TEST_F(WebSocketTransportTest, AbortEndsARunningReceive) {
    server.Start();
    WebSocketTransport ws;
    ASSERT_TRUE(Open(ws, server.Url()));
    auto op = ws.ReceiveAsync(std::make_shared<Bytes>(8));
    // The connect has to leave the in-flight count first; what remains would then come from the
    // receive, which must add nothing.
    engine::InFlight::WaitUntilIdle(5.0);
    EXPECT_EQ(engine::InFlight::Count(), 0) << "a receive waits on the peer, not on an answer";
    ws.Abort();
    ASSERT_TRUE(AwaitDone(*op));
    EXPECT_EQ(op->Status(), WebSocketOpStatus::Cancelled);
    EXPECT_EQ(ws.State(), WebSocketState::Aborted);
    EXPECT_TRUE(server.WaitForDisconnects(1));
}

TEST(CancellationSource, RunsCallbacksOnceAndNotAfterUnregister) {
    net::CancellationSource cts;
    int first = 0;
    int second = 0;
    cts.Token().Register([&] { ++first; });
    const auto id = cts.Token().Register([&] { ++second; });
    cts.Token().Unregister(id);
    EXPECT_FALSE(cts.Token().IsCancellationRequested());
    cts.Cancel();
    cts.Cancel();
    EXPECT_TRUE(cts.Token().IsCancellationRequested());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    int late = 0;
    // On a source that is already cancelled, the callback runs inside Register. The returned id is
    // 0, as there is nothing left to unregister.
    EXPECT_EQ(cts.Token().Register([&] { ++late; }), 0u);
    EXPECT_EQ(late, 1);
    // A default-made token belongs to no source and reports no cancellation.
    EXPECT_FALSE(net::CancellationToken().IsCancellationRequested());
}

// wss: the chain must lead to a trusted certificate and the name must match; both are checked.
class WebSocketTlsTest : public WebSocketTransportTest {
protected:
    WebSocketTlsTest() {
        // TLS and echo are set before Start, so every test of this fixture finds the server
        // already running with them.
        server.EnableTls();
        server.SetEcho(true);
        server.Start();
    }
    // The URL of the server under host.
    std::string UrlAt(const std::string& host) const {
        return "wss://" + host + ":" + std::to_string(server.Port()) + "/";
    }
    nibtest::TempDir dir;
};

TEST_F(WebSocketTlsTest, ConnectsWhenTheCertificateIsTrustedAndNamed) {
    // OpenSSL reads its default certificate file from this variable. It names the server's own
    // certificate, and the variable stays set until the end of the test, past the connect.
    nibtest::ScopedEnv trust("SSL_CERT_FILE", dir.Write("ca.pem", server.CertificatePem()).string());
    WebSocketTransport ws;
    auto op = ws.ConnectAsync(UrlAt("localhost"));
    ASSERT_TRUE(AwaitDone(*op));
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    // The server must have been told the host name during the TLS handshake.
    EXPECT_EQ(server.LastServerName(), "localhost");
    auto send = ws.SendAsync({4, 2});
    ASSERT_TRUE(AwaitDone(*send));
    EXPECT_EQ(ReceiveMessage(ws), (Bytes{4, 2}));
}

TEST_F(WebSocketTlsTest, RefusesAnUntrustedChainOrAnotherName) {
    struct Case {
        const char* what;
        bool trusted;
        std::string host;
    };
    // Each row breaks one condition only: the first has the right name without the certificate
    // file, the second has the file but connects by address. Either one alone must be enough to
    // refuse.
    for (const Case& c : {Case{"untrusted", false, "localhost"}, Case{"name mismatch", true, "127.0.0.1"}}) {
        SCOPED_TRACE(c.what);
        std::optional<std::string> file;
        if (c.trusted) {
            file = dir.Write("ca.pem", server.CertificatePem()).string();
        }
        nibtest::ScopedEnv trust("SSL_CERT_FILE", file);
        WebSocketTransport ws;
        auto op = ws.ConnectAsync(UrlAt(c.host));
        ASSERT_TRUE(AwaitDone(*op));
        EXPECT_EQ(op->Status(), WebSocketOpStatus::Failed);
        EXPECT_NE(op->Error().find("certificate verify failed"), std::string::npos) << op->Error();
    }
    // Neither attempt may get far enough to count as a client on the server.
    EXPECT_EQ(server.Clients(), 0);
}

} // namespace
