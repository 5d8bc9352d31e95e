// The WebSocket manager as scripts see it, through the real bridge.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/websocket/websocket_manager.h"
#include "framework/websocket/ws_log.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "tests/support/stepped_player.h"

namespace {

class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

class WebSocketBindingsTest : public nibtest::PlayerTest {
protected:
    WebSocketBindingsTest() {
        MirelFramework::WebSocketManager::ResetForTests();
        MirelFramework::WSLog::ResetForTests();
        script::ResetBindingsForTests();
        runtime = std::make_unique<script::Runtime>(std::make_shared<NoModules>());
        runtime->SetErrorHandler([this](const std::string& text) { errors.push_back(text); });
    }
    ~WebSocketBindingsTest() override {
        runtime.reset();
        script::ResetBindingsForTests();
        MirelFramework::WebSocketManager::ResetForTests();
        MirelFramework::WSLog::ResetForTests();
    }

    std::unique_ptr<script::Runtime> runtime;
    std::vector<std::string> errors;
};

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
    EXPECT_EQ(runtime->Eval<std::string>(code, "ws.js"),
              "true,true,false,type=[7] data_length=[3],3,hi,type=[5] data_length=[2],true");
    EXPECT_TRUE(log.Contains(engine::LogKind::Info, "[WS] send failed, ws.State != WebSocketState.Open"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[WS] Connect error, client not null"));
    EXPECT_TRUE(errors.empty()) << errors[0];
}

} // namespace
