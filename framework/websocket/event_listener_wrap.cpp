/*
 * Moves events from the thread that raises them to the thread that calls MainThreadUpdate. The
 * callbacks set on wrap_ append to queues in a shared State, and MainThreadUpdate empties those
 * queues into the scripts' listener through Guarded. The recursive lock in State covers both
 * sides, so a thread raising an event waits while a delivery is running. Dispose sets a flag that
 * queuing and delivery both check.
 */
#include "framework/websocket/event_listener_wrap.h"

#include <exception>
#include <string>
#include <utility>

#include "framework/websocket/ws_log.h"
#include "platform/engine/errors.h"
#include "platform/engine/format.h"

namespace MirelFramework {

namespace {

// The scripts' listener, or an error for the delivery guard when there is none.
WebSocketEventListener& Main(const std::shared_ptr<WebSocketEventListener>& main) {
    if (!main) {
        throw engine::InvalidOperationError("the WebSocket listener is null");
    }
    return *main;
}

// Calls a callback that may be unset; an unset one fails like a call through null.
template <class F, class... A> void Call(const F& callback, A&&... args) {
    // The throw happens inside Guarded, so an unset callback ends as a log line and the next event
    // still goes out.
    if (!callback) {
        throw engine::InvalidOperationError("the WebSocket listener callback is null");
    }
    callback(std::forward<A>(args)...);
}

} // namespace

EventListenerWrap::EventListenerWrap(std::shared_ptr<WebSocketEventListener> main)
    : state_(std::make_shared<State>()) {
    WSLog::Assert(main != nullptr, "main != null");
    // A null main is still accepted; this test only keeps the four field checks from reading
    // through it.
    if (main) {
        WSLog::Assert(static_cast<bool>(main->OnOpen), "main.OnOpen != null");
        WSLog::Assert(static_cast<bool>(main->OnReceived), "main.OnReceived != null");
        WSLog::Assert(static_cast<bool>(main->OnClose), "main.OnClose != null");
        WSLog::Assert(static_cast<bool>(main->OnException), "main.OnException != null");
    }
    state_->main = std::move(main);

    // The callbacks hold the queues, not this wrapper, so a late event never reaches freed memory.
    wrap_->OnOpen = [state = state_] {
        std::lock_guard lock(state->locker);
        if (state->disposed) {
            return;
        }
        // Changes when the event is queued, so Connected() can be true before the scripts' OnOpen
        // has run.
        state->connected.store(true);
        state->openAction.emplace_back([](WebSocketEventListener& scripts) { Call(scripts.OnOpen); });
    };
    wrap_->OnClose = [state = state_](bool causeException) {
        std::lock_guard lock(state->locker);
        if (state->disposed) {
            return;
        }
        state->connected.store(false);
        state->closeAction.emplace_back(
            [causeException](WebSocketEventListener& scripts) { Call(scripts.OnClose, causeException); });
    };
    wrap_->OnException = [state = state_] {
        std::lock_guard lock(state->locker);
        if (state->disposed) {
            return;
        }
        state->exceptionAction.emplace_back(
            [](WebSocketEventListener& scripts) { Call(scripts.OnException); });
    };
    wrap_->OnReceived = [state = state_](std::shared_ptr<MessageData> data) {
        std::lock_guard lock(state->locker);
        if (state->disposed) {
            return;
        }
        state->receivedDataList.push_back(std::move(data));
    };
}

void EventListenerWrap::Guarded(std::string_view type, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& ex) {
        WSLog::LogError(
            engine::Format("Dispath event with exception, type: {0}, {1}", type, WSLog::ExceptionText(ex)));
    } catch (...) {
        WSLog::LogError(
            engine::Format("Dispath event with exception, type: {0}, {1}", type, "unknown exception"));
    }
}

void EventListenerWrap::RunActions(State& state,
                                   std::vector<std::function<void(WebSocketEventListener&)>>& list,
                                   std::string_view type) {
    // Taken out first: a callback may queue more (delivered next frame) or dispose the wrapper.
    auto pending = std::move(list);
    list.clear();
    for (const auto& action : pending) {
        // Dispose clears the member queues but cannot reach pending, so this test is what stops
        // the remaining actions after a callback disposes the wrapper.
        if (state.disposed) {
            return;
        }
        Guarded(type, [&] { action(Main(state.main)); });
    }
}

void EventListenerWrap::MainThreadUpdate() {
    const std::shared_ptr<State> state = state_; // a callback may destroy this wrapper
    // Declared after the local state pointer, so the lock is released before that pointer can free
    // the mutex.
    std::lock_guard lock(state->locker);
    if (state->disposed || state->delivering) {
        return;
    }
    // The lock is recursive and would let a callback's nested MainThreadUpdate in; this flag turns
    // it away. Guarded catches what callbacks throw, so the reset at the end is reached.
    state->delivering = true;
    auto received = std::move(state->receivedDataList);
    state->receivedDataList.clear();
    // With no listener or no OnReceived, the messages just taken are dropped without a log entry,
    // unlike the other three events, whose unset callbacks are logged.
    if (state->main && state->main->OnReceived) {
        for (auto& data : received) {
            if (state->disposed) {
                break;
            }
            Guarded(TYPE_RECEIVED, [&] { Call(state->main->OnReceived, data); });
        }
    }
    // Each queue is taken only when its turn comes. A close queued by an OnReceived callback
    // therefore still goes out in this update, while one queued by an OnClose callback waits for
    // the next.
    RunActions(*state, state->openAction, TYPE_OPEN);
    RunActions(*state, state->closeAction, TYPE_CLOSE);
    RunActions(*state, state->exceptionAction, TYPE_EXCEPTION);
    state->delivering = false;
}

void EventListenerWrap::Dispose() {
    // From another thread this waits for a running delivery to finish; from inside a callback the
    // recursive lock lets it through at once.
    std::lock_guard lock(state_->locker);
    state_->openAction.clear();
    state_->closeAction.clear();
    state_->exceptionAction.clear();
    state_->receivedDataList.clear();
    state_->disposed = true;
}

} // namespace MirelFramework
