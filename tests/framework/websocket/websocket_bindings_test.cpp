// The WebSocket manager as scripts see it, through the real bridge.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/websocket/event_listener_wrap.h"
#include "framework/websocket/message_data.h"
#include "framework/websocket/websocket_manager.h"
#include "framework/websocket/ws_log.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "tests/support/engine/stepped_player.h"

namespace {

// Finds no file and reads none, so script code can only come from the text the tests pass to Eval;
// an import would have nothing to load.
class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

class WebSocketBindingsTest : public nibtest::PlayerTest {
protected:
    WebSocketBindingsTest() {
        runtime = std::make_unique<script::Runtime>(std::make_shared<NoModules>());
        // Collects the uncaught script errors the runtime reports. The handler writes to this
        // fixture, so it must not run once the fixture's members are gone.
        runtime->SetErrorHandler([this](const std::string& text) { errors.push_back(text); });
    }
    // Members are destroyed in reverse order, which would take errors away before runtime.
    // Resetting here ends the runtime while the vector its handler writes to, and the base
    // fixture, still exist.
    ~WebSocketBindingsTest() override { runtime.reset(); }

    std::unique_ptr<script::Runtime> runtime;
    std::vector<std::string> errors;
};

// The whole script runs in one Eval with no frame stepped. The callbacks push into the same array
// as the checks, so a callback that fired early would show up as an extra entry in the joined
// text.
TEST_F(WebSocketBindingsTest, ASendBeforeTheSocketOpensIsLoggedAndDropped) {
    const char* code = R"(
        const out = [];
        const l = new MirelFramework.WebSocketEventListener();
        l.OnOpen = () => out.push('open');
        l.OnClose = cause => out.push('close');
        l.OnReceived = m => out.push('received');
        l.OnException = () => out.push('exception');
        const ws = MirelFramework.WebSocketManager.Instance;
        ws.Initialize(l);
        out.push(ws === MirelFramework.WebSocketManager.Instance);
        out.push(ws.Connect('ws://127.0.0.1:1/ws', 64), ws.Connect('ws://127.0.0.1:1/ws', 64));
        const msg = ws.GenerateMsgData(7, 3);
        msg.Data = { decoded: 'hi' };
        out.push(msg.ToString(), msg.dataBytes.byteLength, msg.Data.decoded);
        const own = new MirelFramework.MessageData(2, new Uint8Array([1, 2]));
        own.type = 5;
        out.push(own.ToString(), own.Data === null);
        ws.Send(1, msg);
        ws.Disconnect();
        out.join(',');
    )";
    // In order: Instance gives the same script object twice, the first Connect is accepted and the
    // second refused while a client exists, then come the generated message's text, byte length
    // and attached Data. The last two come from own, whose type was changed from 2 to 5 and whose
    // Data was not set.
    EXPECT_EQ(runtime->Eval<std::string>(code, "ws.js"),
              "true,true,false,type=[7] data_length=[3],3,hi,type=[5] data_length=[2],true");
    EXPECT_TRUE(log.Contains(engine::LogKind::Info, "[WS] send failed, ws.State != WebSocketState.Open"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[WS] Connect error, client not null"));
    // The streamed text is evaluated only when the check fails, so errors[0] is not touched while
    // the vector is empty.
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(WebSocketBindingsTest, AThrowingScriptCallbackIsLoggedAndDeliveryGoesOn) {
    // The script's last expression, l, becomes the native listener. Reading OnOpen twice must give
    // the identical function object, which accounts for the leading true in out.
    auto listener = runtime->Eval<std::shared_ptr<MirelFramework::WebSocketEventListener>>(R"(
        globalThis.out = [];
        const l = new MirelFramework.WebSocketEventListener();
        l.OnOpen = () => { out.push('open'); throw new Error('open failed'); };
        l.OnClose = cause => out.push('close');
        l.OnReceived = m => { out.push('received ' + m.type); if (m.type === 1) throw new Error('boom'); };
        l.OnException = () => out.push('exception');
        const f = l.OnOpen;
        out.push(f === l.OnOpen);
        l;
    )",
                                                                                           "listener.js");
    ASSERT_NE(listener, nullptr);
    MirelFramework::EventListenerWrap wrap(listener);
    // The first message makes the script throw and the second does not, so the second one's
    // arrival proves that a throw does not stop later deliveries. OnOpen then throws as well, with
    // OnException after it for the same reason.
    wrap.Wrap()->OnReceived(std::make_shared<MirelFramework::MessageData>(1, std::vector<std::uint8_t>{}));
    wrap.Wrap()->OnReceived(std::make_shared<MirelFramework::MessageData>(2, std::vector<std::uint8_t>{}));
    wrap.Wrap()->OnOpen();
    wrap.Wrap()->OnException();
    wrap.MainThreadUpdate();
    // Entries follow the order of the calls above. There is no close entry because OnClose is not
    // called.
    EXPECT_EQ(runtime->Eval<std::string>("out.join(',')", "out.js"),
              "true,received 1,received 2,open,exception");
    const auto failures = log.OfKind(engine::LogKind::Error);
    // One error for message 1 and one for OnOpen, in delivery order. Only the text up to the first
    // newline is compared, so whatever follows it may vary.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_TRUE(failures[0].text.starts_with(
        "[WS] Dispath event with exception, type: received, engine::ScriptError: Error: boom\n"))
        << failures[0].text;
    EXPECT_TRUE(failures[1].text.starts_with(
        "[WS] Dispath event with exception, type: open, engine::ScriptError: Error: open failed\n"))
        << failures[1].text;
    EXPECT_TRUE(errors.empty()) << "the throws are the listener's to report, not uncaught: " << errors[0];
}

} // namespace
