/*
 * Checks a wrapper that queues the events raised on its inner listener and hands them to the real
 * listener only in the per-frame update. A recording listener turns what it hears into strings,
 * and the cases compare that list after an update. They pin the order of delivery, the connected
 * flag, the isolation of failing callbacks, and disposal, even from inside a callback.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/websocket/event_listener_wrap.h"
#include "platform/engine/log.h"

namespace {

using MirelFramework::EventListenerWrap;
using MirelFramework::MessageData;
using MirelFramework::WebSocketEventListener;

// A listener that writes what it hears into a list.
std::shared_ptr<WebSocketEventListener> Recording(std::vector<std::string>& events) {
    // The callbacks hold a reference to events, so the list must outlive the listener and the
    // wrapper that delivers to it.
    auto listener = std::make_shared<WebSocketEventListener>();
    listener->OnOpen = [&events] { events.push_back("open"); };
    listener->OnClose = [&events](bool cause) { events.push_back(cause ? "close:true" : "close:false"); };
    listener->OnReceived = [&events](std::shared_ptr<MessageData> data) {
        events.push_back("received:" + std::to_string(data->type));
    };
    listener->OnException = [&events] { events.push_back("exception"); };
    return listener;
}

std::shared_ptr<MessageData> Message(int type) {
    return std::make_shared<MessageData>(type, std::vector<std::uint8_t>{});
}

TEST(EventListenerWrap, DeliversReceivedThenOpenThenCloseThenExceptionEachFrame) {
    std::vector<std::string> events;
    EventListenerWrap wrap(Recording(events));
    const auto& queue = *wrap.Wrap();
    // Events raised in mixed order come out grouped by kind, and within a kind in the order
    // raised: message 1 before message 2, although a close came between them.
    queue.OnException();
    queue.OnOpen();
    queue.OnReceived(Message(1));
    queue.OnClose(true);
    queue.OnReceived(Message(2));
    queue.OnOpen();
    EXPECT_TRUE(events.empty()); // nothing before the frame's update
    wrap.MainThreadUpdate();
    EXPECT_EQ(events, (std::vector<std::string>{"received:1", "received:2", "open", "open", "close:true",
                                                "exception"}));
    events.clear();
    // A second update finds nothing left, so no event is delivered twice.
    wrap.MainThreadUpdate();
    EXPECT_TRUE(events.empty());
}

TEST(EventListenerWrap, ConnectedFollowsOpenAndClose) {
    std::vector<std::string> events;
    EventListenerWrap wrap(Recording(events));
    EXPECT_FALSE(wrap.Connected());
    wrap.Wrap()->OnOpen();
    EXPECT_TRUE(wrap.Connected()); // at once, before delivery
    // No update runs in this case, so the flag follows the raising of a close as well as that of
    // an open.
    wrap.Wrap()->OnClose(false);
    EXPECT_FALSE(wrap.Connected());
}

TEST(EventListenerWrap, AThrowingCallbackIsLoggedAndTheRestStillGo) {
    // Created before the wrapper, because the constructor already logs an assert for the unset
    // callback.
    engine::CaptureSink log;
    std::vector<std::string> events;
    auto listener = Recording(events);
    listener->OnReceived = [&events](std::shared_ptr<MessageData> data) {
        if (data->type == 1) {
            throw std::runtime_error("bad payload");
        }
        events.push_back("received:" + std::to_string(data->type));
    };
    listener->OnOpen = nullptr; // an unset callback fails like a call through null
    EventListenerWrap wrap(listener);
    EXPECT_TRUE(log.Contains(engine::LogKind::Assert, "[WS] main.OnOpen != null"));
    wrap.Wrap()->OnReceived(Message(1));
    wrap.Wrap()->OnReceived(Message(2));
    wrap.Wrap()->OnOpen();
    wrap.Wrap()->OnClose(false);
    wrap.MainThreadUpdate();
    // Message 1 threw and the open had no callback, yet message 2 and the close still arrive: a
    // failure costs only its own event.
    EXPECT_EQ(events, (std::vector<std::string>{"received:2", "close:false"}));
    EXPECT_TRUE(
        log.Contains(engine::LogKind::Error,
                     "[WS] Dispath event with exception, type: received, std::runtime_error: bad payload"));
    // The match stops before the exception's name and text, so this line doesn't pin them.
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[WS] Dispath event with exception, type: open, "));
}

TEST(EventListenerWrap, ACallbackMayQueueAndDisposeOnTheSameThread) {
    std::vector<std::string> events;
    auto listener = Recording(events);
    // The callback replaced below still takes effect, so the wrapper must go through the shared
    // listener rather than through callbacks copied when it was built.
    auto wrap = std::make_shared<EventListenerWrap>(listener);
    // As a disconnect from a script callback does: queue a close (re-entering the lock), then
    // dispose and drop the wrapper while it delivers.
    listener->OnReceived = [&](std::shared_ptr<MessageData>) {
        events.push_back("received");
        wrap->Wrap()->OnClose(false);
        wrap->Dispose();
        // Drops the test's only owning pointer while MainThreadUpdate is still on the stack, so
        // the update must not rely on the wrapper being kept alive from outside.
        wrap.reset();
    };
    // Taken before the callback empties wrap. It may dangle once the update has run, so it isn't
    // used after that.
    auto& self = *wrap;
    wrap->Wrap()->OnReceived(Message(1));
    wrap->Wrap()->OnReceived(Message(2));
    wrap->Wrap()->OnOpen();
    self.MainThreadUpdate();
    // Of two messages, an open and the close queued by the callback, only the first message is
    // heard: disposing stops the delivery already under way.
    EXPECT_EQ(events, (std::vector<std::string>{"received"}));
}

TEST(EventListenerWrap, DisposeDropsQueuedAndLaterEvents) {
    std::vector<std::string> events;
    EventListenerWrap wrap(Recording(events));
    auto queue = wrap.Wrap();
    queue->OnReceived(Message(1));
    wrap.Dispose();
    // The inner listener may still be called after disposal, as a late socket event would do; the
    // open is dropped and doesn't turn the connected flag on.
    queue->OnOpen();
    wrap.MainThreadUpdate();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(wrap.Connected());
}

TEST(EventListenerWrap, ANullListenerIsReportedAndItsEventsDropped) {
    engine::CaptureSink log;
    EventListenerWrap wrap(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogKind::Assert, "[WS] main != null"));
    wrap.Wrap()->OnReceived(Message(1));
    wrap.Wrap()->OnOpen();
    wrap.MainThreadUpdate();
    // With no listener the update still runs through, logging the open's failure once instead of
    // throwing.
    EXPECT_EQ(log.Count(engine::LogKind::Error, "Dispath event with exception, type: open"), 1u);
}

} // namespace
