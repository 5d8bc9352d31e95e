#pragma once
// WebSocketManager: the scripts' entry to the WebSocket client. One process-wide component on its
// own scene object "WebSocketManager" (kept across scene loads) owns at most one client and its
// EventListenerWrap at a time. Each frame it runs the client's steps, then delivers the wrapper's
// events to the scripts' listener. Destroying it disconnects. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/websocket/event_listener_wrap.h"
#include "framework/websocket/len_type_splitor.h"
#include "framework/websocket/message_data.h"
#include "framework/websocket/websocket_client.h"
#include "framework/websocket/websocket_event_listener.h"
#include "platform/engine/component.h"

namespace MirelFramework {

class WebSocketManager : public engine::Component {
public:
    // The manager, made on first use (and again after the previous one was destroyed).
    static WebSocketManager* Instance();

    // Keeps the scripts' listener for the next Connect.
    void Initialize(std::shared_ptr<WebSocketEventListener> listener);
    // Connects a new client over a new wrapper of the kept listener; false (and an error line)
    // when a client exists. Throws engine::ArgumentError when receiveBufferSize < 1.
    bool Connect(const std::string& wsUrl, int receiveBufferSize);
    // Queues data on the client, if any; command is not used (data's own type is sent).
    void Send(int command, std::shared_ptr<MessageData> data);
    // A message of that type with a zero-filled payload of length bytes. Throws
    // engine::ArgumentError when length < 0.
    std::shared_ptr<MessageData> GenerateMsgData(int type, int length) const;
    // Disconnects and drops the client, then disposes and drops the wrapper; nothing without a client.
    void Disconnect();

    // The largest declared frame length that clients made from now on accept (16 MiB by default).
    std::int32_t MaxFrameLength() const { return maxFrameLength_; }
    void SetMaxFrameLength(std::int32_t length) { maxFrameLength_ = length; }

    // The current client and wrapper, or null.
    WebSocketClient* Client() const { return client_.get(); }
    EventListenerWrap* ListenerWrap() const { return listenerWrap_.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<WebSocketClient> client_;
    std::shared_ptr<EventListenerWrap> listenerWrap_;
    std::shared_ptr<WebSocketEventListener> listener_;
    std::int32_t maxFrameLength_ = LenTypeSplitor::kDefaultMaxFrameLength;
};

} // namespace MirelFramework
