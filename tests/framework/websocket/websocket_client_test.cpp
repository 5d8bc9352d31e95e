/*
 * Runs the WebSocket manager against a real loopback server and checks what its listener hears,
 * what reaches the server and what is logged. The fixture starts the server, connects the manager
 * and steps frames until a condition holds, since network traffic takes real time while callbacks
 * are awaited frame by frame. Callbacks add to counters and vectors in the fixture, which the
 * tests then compare. Initialize comes before Connect, and a used client must be cleared with
 * Disconnect before the next Connect is accepted.
 */
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/websocket/websocket_manager.h"
#include "platform/engine/player.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/net/ws_test_server.h"

namespace {

using MirelFramework::MessageData;
using MirelFramework::WebSocketEventListener;
using MirelFramework::WebSocketManager;
using Bytes = std::vector<std::uint8_t>;

// Builds the bytes as they travel: a four-byte length, low byte first, that counts the type and
// payload, then two type bytes, then the payload. Six payload bytes give a length of 8 and 12
// bytes in all.
Bytes Frame(int type, Bytes payload) {
    return MessageData(type, std::move(payload)).Serialize();
}

Bytes Concat(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// The manager against a loopback server, with a listener that records what the scripts would see.
class WebSocketClientTest : public nibtest::PlayerTest {
protected:
    // Stops the server while the listener's counters and the base fixture's player still exist, as
    // both are destroyed only after this body.
    ~WebSocketClientTest() override { server.Stop(); }

    struct Received {
        std::shared_ptr<MessageData> data;
        // The frame count at delivery, which lets a test tell whether two messages came in the
        // same frame.
        std::int64_t frame;
    };

    // Starts the server and connects the manager to it; true once the scripts heard OnOpen.
    bool ConnectAndOpen() { return ConnectAndOpen(server); }
    // Waits for both ends: OnOpen on the client's side, and the server counting a client, so that
    // a Send straight after has someone to reach. The wait looks for opened > 0, so a test that
    // connects again through here must set the counter back to zero first.
    bool ConnectAndOpen(nibtest::WsTestServer& to) {
        to.Start();
        Manager().Initialize(listener);
        if (!Manager().Connect(to.Url("/ws"), 64)) {
            return false;
        }
        return StepUntil([&] { return opened > 0; }) && to.WaitForClients(1);
    }

    // Asks for the instance on each call instead of keeping a pointer, because the manager can be
    // destroyed and remade.
    WebSocketManager& Manager() { return *WebSocketManager::Instance(); }

    // Steps frames until done() or 5 s of real time have passed; returns done().
    template <class Done> bool StepUntil(Done done) {
        // A steady clock keeps the limit right even if the system time is changed during the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            player.Step();
            std::this_thread::yield();
        }
        // Evaluated once more, so a condition met by the last step counts even if the deadline has
        // passed.
        return done();
    }

    // The callbacks capture this and change plain members without a lock, so they must run on the
    // thread that steps the frames and not after the fixture is gone.
    std::shared_ptr<WebSocketEventListener> MakeListener() {
        auto l = std::make_shared<WebSocketEventListener>();
        l->OnOpen = [this] { ++opened; };
        l->OnClose = [this](bool cause) { closes.push_back(cause); };
        l->OnReceived = [this](std::shared_ptr<MessageData> data) {
            received.push_back({std::move(data), engine::Time::FrameCount()});
        };
        l->OnException = [this] { ++exceptions; };
        return l;
    }

    nibtest::WsTestServer server;
    int opened = 0;
    int exceptions = 0;
    std::vector<bool> closes;
    std::vector<Received> received;
    // Declared last, so the counters and vectors that the callbacks use are built before the
    // listener.
    std::shared_ptr<WebSocketEventListener> listener = MakeListener();
};

TEST_F(WebSocketClientTest, AFrameSplitOverTwoServerMessagesIsDeliveredOnce) {
    ASSERT_TRUE(ConnectAndOpen());
    // The whole frame is 12 bytes: length 8, type 7 and six payload bytes. Cutting after 5 leaves
    // the length and only the low type byte in the first message, so the reader has to keep a
    // partial header until the rest comes.
    const Bytes whole = Frame(7, {1, 2, 3, 4, 5, 6});
    // The first message ends with half of the second frame; the rest comes once the first is in.
    server.Send(Concat(Frame(1, {}), Bytes(whole.begin(), whole.begin() + 5)));
    ASSERT_TRUE(StepUntil([&] { return received.size() == 1; }));
    // Three further frames give the unfinished frame a chance to be delivered wrongly. The same
    // wait after the second half would expose a duplicate.
    player.Step(1.0 / 60, 3);
    EXPECT_EQ(received.size(), 1u);
    server.Send(Bytes(whole.begin() + 5, whole.end()));
    ASSERT_TRUE(StepUntil([&] { return received.size() == 2; }));
    player.Step(1.0 / 60, 3);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].data->type, 7);
    EXPECT_EQ(received[1].data->dataBytes, (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(exceptions, 0);
}

TEST_F(WebSocketClientTest, TwoFramesInOneMessageArriveInOrderInTheSameFrame) {
    ASSERT_TRUE(ConnectAndOpen());
    server.Send(Concat(Frame(1, {10}), Frame(2, {20, 21})));
    // Uses >= because both messages may arrive within a single step, so the wait cannot count on
    // seeing a size of exactly one.
    ASSERT_TRUE(StepUntil([&] { return received.size() >= 2; }));
    EXPECT_EQ(received[0].data->type, 1);
    EXPECT_EQ(received[1].data->type, 2);
    EXPECT_EQ(received[1].data->dataBytes, (Bytes{20, 21}));
    EXPECT_EQ(received[0].frame, received[1].frame);
}

TEST_F(WebSocketClientTest, TypeTravelsAsItsLowSixteenBitsAndReadsBackSigned) {
    server.SetEcho(true);
    ASSERT_TRUE(ConnectAndOpen());
    // 40000 is 0x9C40, sent as 0x40, 0x9C after the length 3 (two type bytes and one payload
    // byte). The echo read back as a signed 16-bit number is 40000 - 65536 = -25536.
    Manager().Send(0, std::make_shared<MessageData>(40000, Bytes{9}));
    ASSERT_TRUE(StepUntil([&] { return !received.empty(); }));
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0], (Bytes{3, 0, 0, 0, 0x40, 0x9C, 9}));
    EXPECT_EQ(received[0].data->type, -25536);
    EXPECT_EQ(received[0].data->dataBytes, (Bytes{9}));
}

TEST_F(WebSocketClientTest, SendBeforeOpenIsLoggedAndDropped) {
    server.SetHoldHandshake(true); // the connection stays in its handshake
    server.Start();
    Manager().Initialize(listener);
    Manager().Send(0, Manager().GenerateMsgData(1, 2)); // no client: nothing at all
    // Connect returns true although the handshake is held: it reports that an attempt has begun,
    // not that the socket is open.
    ASSERT_TRUE(Manager().Connect(server.Url(), 64));
    Manager().Send(0, Manager().GenerateMsgData(1, 2));
    EXPECT_TRUE(log.Contains(engine::LogKind::Info, "[WS] send failed, ws.State != WebSocketState.Open"));
    // An empty queue shows that the message was dropped, not kept to go out once the socket opens.
    EXPECT_EQ(Manager().Client()->QueuedCount(), 0u);
}

// All ten are queued before the first step. After n steps the server may hold at most n messages;
// it may hold fewer, as the network can lag behind the frames, so the check inside the loop is
// only an upper bound.
TEST_F(WebSocketClientTest, TenQueuedMessagesLeaveOnePerFrame) {
    ASSERT_TRUE(ConnectAndOpen());
    for (int i = 0; i < 10; ++i) {
        Manager().Send(0, std::make_shared<MessageData>(i, Bytes{static_cast<std::uint8_t>(i)}));
    }
    int frames = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.Received().size() < 10 && std::chrono::steady_clock::now() < deadline) {
        player.Step();
        ++frames;
        EXPECT_LE(server.Received().size(), static_cast<std::size_t>(frames));
        std::this_thread::yield();
    }
    ASSERT_TRUE(server.WaitForMessages(10));
    EXPECT_GE(frames, 10);
    const auto messages = server.Received();
    for (int i = 0; i < 10; ++i) {
        // Type and payload both carry i, so a swapped, lost or repeated message fails at its own
        // index.
        EXPECT_EQ(messages[static_cast<std::size_t>(i)], Frame(i, {static_cast<std::uint8_t>(i)}));
    }
}

TEST_F(WebSocketClientTest, AServerCloseIsADisconnectWithoutException) {
    ASSERT_TRUE(ConnectAndOpen());
    EXPECT_TRUE(Manager().ListenerWrap()->Connected());
    server.Close(1001);
    ASSERT_TRUE(StepUntil([&] { return !closes.empty(); }));
    // The single entry is the flag passed to OnClose: false for a close that the server began.
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(exceptions, 0);
    EXPECT_FALSE(Manager().ListenerWrap()->Connected());
    // The client is spent; the scripts disconnect and may connect again.
    EXPECT_FALSE(Manager().Connect(server.Url(), 64));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[WS] Connect error, client not null"));
    Manager().Disconnect();
    EXPECT_TRUE(Manager().Connect(server.Url(), 64));
    // The counter still holds 1 from the first connection, so the second open brings it to 2.
    EXPECT_TRUE(StepUntil([&] { return opened == 2; }));
}

// Unlike an orderly close, a lost connection raises OnException once as well as OnClose, again
// with false.
TEST_F(WebSocketClientTest, ADroppedConnectionReportsAnExceptionAndAClose) {
    ASSERT_TRUE(ConnectAndOpen());
    server.Stop(); // the TCP connection goes without a close handshake
    ASSERT_TRUE(StepUntil([&] { return !closes.empty(); }));
    EXPECT_EQ(exceptions, 1);
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[WS] receive failed, "));
}

// The length counts the two type bytes, so 2 is the smallest valid value. The cases cover one past
// the cap, for a large and a small cap, one below the minimum, and a negative number. The
// connection must be dropped on the client's side each time.
TEST_F(WebSocketClientTest, AFrameLengthOutOfRangeIsAProtocolError) {
    struct Case {
        const char* what;
        std::int32_t declared;
        std::int32_t cap;
    };
    for (const Case& c :
         {Case{"oversized", 16 * 1024 * 1024 + 1, 16 * 1024 * 1024}, Case{"over a set cap", 101, 100},
          Case{"below two", 1, 16 * 1024 * 1024}, Case{"negative", -6, 16 * 1024 * 1024}}) {
        SCOPED_TRACE(c.what);
        nibtest::WsTestServer peer;
        // The fixture's records outlive a round. Without the reset, ConnectAndOpen would take the
        // last round's open for this one, and the size checks would count old entries.
        opened = exceptions = 0;
        closes.clear();
        received.clear();
        // Set in each round, before connecting, because the same manager serves all of them and
        // the cap of 100 would otherwise carry over to the next case.
        Manager().SetMaxFrameLength(c.cap);
        ASSERT_TRUE(ConnectAndOpen(peer));
        // Shifting the unsigned form gives the four bytes of a negative number too: -6 is
        // 0xFFFFFFFA, sent as FA FF FF FF, and 101 is sent as 65 00 00 00.
        const auto l = static_cast<std::uint32_t>(c.declared);
        peer.Send(Concat(Frame(1, {1}), Bytes{static_cast<std::uint8_t>(l), static_cast<std::uint8_t>(l >> 8),
                                              static_cast<std::uint8_t>(l >> 16),
                                              static_cast<std::uint8_t>(l >> 24), 0, 0, 0, 0}));
        ASSERT_TRUE(StepUntil([&] { return exceptions > 0 && !closes.empty(); }));
        EXPECT_EQ(received.size(), 1u); // the good frame before it still arrives
        EXPECT_EQ(closes, std::vector<bool>{false});
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[WS] protocol error, frame length"));
        EXPECT_TRUE(peer.WaitForDisconnects(1));
        // Clears the spent client; otherwise Connect would refuse the next round.
        Manager().Disconnect();
    }
}

TEST_F(WebSocketClientTest, AFailedConnectReportsAnException) {
    // Starting and stopping the server yields a well-formed address on which it no longer listens.
    server.Start();
    const std::string url = server.Url();
    server.Stop();
    Manager().Initialize(listener);
    ASSERT_TRUE(Manager().Connect(url, 64));
    ASSERT_TRUE(StepUntil([&] { return exceptions > 0; }));
    EXPECT_EQ(opened, 0);
    // A connection that did not open has nothing to close, so the failure is told through
    // OnException alone.
    EXPECT_TRUE(closes.empty());
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[WS] connect failed, "));
}

// Disconnect drops the client at once, and the server sees the connection go. The three frames
// afterwards leave time for a late OnClose or OnException, neither of which may come when the
// scripts ended the connection themselves.
TEST_F(WebSocketClientTest, ADisconnectThroughTheManagerDeliversNoClose) {
    ASSERT_TRUE(ConnectAndOpen());
    Manager().Disconnect();
    EXPECT_EQ(Manager().Client(), nullptr);
    ASSERT_TRUE(server.WaitForDisconnects(1));
    player.Step(1.0 / 60, 3);
    EXPECT_TRUE(closes.empty());
    EXPECT_EQ(exceptions, 0);
}

TEST_F(WebSocketClientTest, TheManagerIsOneObjectKeptAcrossScenesAndRemadeAfterDestroy) {
    WebSocketManager* first = WebSocketManager::Instance();
    EXPECT_EQ(first->Owner().Name(), "WebSocketManager");
    EXPECT_EQ(WebSocketManager::Instance(), first);
    engine::Player::Get().LoadScene("Other");
    EXPECT_EQ(WebSocketManager::Instance(), first);
    // Destroying the owner takes the manager with it, so first must not be used from here on. The
    // two addresses are not compared, since a new object may be given the old one's memory.
    engine::DestroyImmediate(&first->Owner());
    WebSocketManager* second = WebSocketManager::Instance();
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_EQ(second->Owner().Name(), "WebSocketManager");
}

} // namespace
