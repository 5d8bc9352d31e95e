#pragma once
// WebSocketEventListener: the four callbacks through which the scripts hear from the WebSocket client.

#include <functional>
#include <memory>

#include "framework/websocket/message_data.h"

namespace MirelFramework {

struct WebSocketEventListener {
    // The connection opened.
    std::function<void()> OnOpen;
    // The connection ended; causeException tells whether an error ended it.
    std::function<void(bool causeException)> OnClose;
    // A frame arrived.
    std::function<void(std::shared_ptr<MessageData> data)> OnReceived;
    // Something failed (connect, send, receive, or the framing).
    std::function<void()> OnException;
};

} // namespace MirelFramework
