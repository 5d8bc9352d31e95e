// Script access to the WebSocket client: the manager, the scripts' listener and the messages.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/websocket/message_data.h"
#include "framework/websocket/websocket_event_listener.h"
#include "framework/websocket/websocket_manager.h"
#include "platform/script/binding.h"

NIB_SCRIPT_BINDINGS(RegisterWebSocketBindings) {
    using namespace MirelFramework;
    script::Class<WebSocketEventListener>("MirelFramework.WebSocketEventListener")
        .Constructor<>()
        .Field("OnOpen", &WebSocketEventListener::OnOpen)
        .Field("OnClose", &WebSocketEventListener::OnClose)
        .Field("OnReceived", &WebSocketEventListener::OnReceived)
        .Field("OnException", &WebSocketEventListener::OnException);
    script::Class<MessageData>("MirelFramework.MessageData")
        .Factory(
            [](std::int32_t type, script::Bytes data) { return std::make_shared<MessageData>(type, data); })
        .Field("type", &MessageData::type)
        .Field("dataBytes", &MessageData::dataBytes)
        // The scripts' slot holds a script object (null when empty or holding a native value).
        .Property(
            "Data",
            [](MessageData& m) {
                const auto* held = std::any_cast<script::Object>(&m.Data);
                return held != nullptr ? *held : script::Object();
            },
            [](MessageData& m, script::Object value) {
                if (value) {
                    m.Data = std::move(value);
                } else {
                    m.Data.reset();
                }
            })
        .Method("ToString", &MessageData::ToString);
    script::Class<WebSocketManager>("MirelFramework.WebSocketManager")
        .StaticProperty("Instance", [] { return WebSocketManager::Instance(); })
        .Method("Initialize", &WebSocketManager::Initialize)
        .Method("Connect", &WebSocketManager::Connect)
        .Method("Send", &WebSocketManager::Send)
        .Method("GenerateMsgData", &WebSocketManager::GenerateMsgData)
        .Method("Disconnect", &WebSocketManager::Disconnect);
}
