// Script access to the WebSocket client: the manager, the scripts' listener and the messages.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/websocket/message_data.h"
#include "framework/websocket/websocket_event_listener.h"
#include "framework/websocket/websocket_manager.h"
#include "platform/script/binding.h"

namespace {

using MirelFramework::WebSocketEventListener;

// A listener callback a script set. A throw inside it reaches the listener wrapper's guard as an
// exception, so the wrapper logs it and delivers the rest.
template <class... A> struct ScriptCallback {
    script::Function<void(A...)> fn;
    void operator()(A... args) const { fn.Invoke(args...); }
};

// Binds one callback field; reading it gives back the script function that was set.
template <class... A>
void AddCallback(script::Class<WebSocketEventListener>& cls, const char* name,
                 std::function<void(A...)> WebSocketEventListener::*field) {
    using Callback = std::function<void(A...)>;
    cls.Property(
        name,
        [field](WebSocketEventListener& listener) -> Callback {
            if (const auto* set = (listener.*field).template target<ScriptCallback<A...>>()) {
                return Callback(set->fn);
            }
            return listener.*field;
        },
        [field](WebSocketEventListener& listener, script::Function<void(A...)> fn) {
            listener.*field = fn ? Callback(ScriptCallback<A...>{std::move(fn)}) : Callback();
        });
}

} // namespace

NIB_SCRIPT_BINDINGS(RegisterWebSocketBindings) {
    using namespace MirelFramework;
    script::Class<WebSocketEventListener> listener("MirelFramework.WebSocketEventListener");
    listener.Constructor<>();
    AddCallback(listener, "OnOpen", &WebSocketEventListener::OnOpen);
    AddCallback(listener, "OnClose", &WebSocketEventListener::OnClose);
    AddCallback(listener, "OnReceived", &WebSocketEventListener::OnReceived);
    AddCallback(listener, "OnException", &WebSocketEventListener::OnException);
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
