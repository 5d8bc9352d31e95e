#pragma once
// EventListenerWrap: hands the WebSocket client's events to the scripts' listener on the main
// thread. Its Wrap() listener may be called from any thread; each call only queues the event under
// the lock. MainThreadUpdate, once per frame, delivers what is queued, holding the lock while the
// scripts' callbacks run (the lock is recursive, so a callback may disconnect, which queues a close
// on this thread): received messages first, then open, then close, then exception events, each in
// arrival order. A callback that throws is logged and the rest still go. Once disposed, nothing is
// queued or delivered.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "framework/websocket/websocket_event_listener.h"

namespace MirelFramework {

class EventListenerWrap {
public:
    // The type texts of the delivery error messages.
    static constexpr std::string_view TYPE_EXCEPTION = "exception";
    static constexpr std::string_view TYPE_OPEN = "open";
    static constexpr std::string_view TYPE_CLOSE = "close";
    static constexpr std::string_view TYPE_RECEIVED = "received";

    // Asserts (and only reports) that main and its four callbacks are set. The callbacks are read
    // from main when they run, so the scripts may still change them.
    explicit EventListenerWrap(std::shared_ptr<WebSocketEventListener> main);
    EventListenerWrap(const EventListenerWrap&) = delete;
    EventListenerWrap& operator=(const EventListenerWrap&) = delete;

    // The listener to give the client: its callbacks queue events here. It stays valid (and does
    // nothing) after this wrapper is disposed or destroyed.
    const std::shared_ptr<WebSocketEventListener>& Wrap() const { return wrap_; }

    // Follows the open and close events.
    bool Connected() const { return state_->connected.load(); }
    void SetConnected(bool connected) { state_->connected.store(connected); }

    // Main thread, once per frame: delivers the queued events (see the top of this file).
    void MainThreadUpdate();
    // Drops every queued event; later events are ignored.
    void Dispose();

private:
    // The queues, shared with the callbacks of wrap_.
    struct State {
        std::shared_ptr<WebSocketEventListener> main;
        // Pending calls, each given the scripts' listener (they hold no reference to this state).
        std::vector<std::function<void(WebSocketEventListener&)>> openAction;
        std::vector<std::function<void(WebSocketEventListener&)>> closeAction;
        std::vector<std::function<void(WebSocketEventListener&)>> exceptionAction;
        std::vector<std::shared_ptr<MessageData>> receivedDataList;
        std::atomic<bool> connected{false};
        std::recursive_mutex locker;
        bool disposed = false;   // under locker
        bool delivering = false; // under locker; a nested MainThreadUpdate does nothing
    };

    static void RunActions(State& state, std::vector<std::function<void(WebSocketEventListener&)>>& list,
                           std::string_view type);
    static void Guarded(std::string_view type, const std::function<void()>& call);

    std::shared_ptr<WebSocketEventListener> wrap_ = std::make_shared<WebSocketEventListener>();
    std::shared_ptr<State> state_;
};

} // namespace MirelFramework
