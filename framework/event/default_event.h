#pragma once
// DefaultEvent: the event-bus module ("MirelEvent"), usable from construction until Shutdown.
//
// Owns: the listener table (one entry per message type that ever got a listener) and the queue of
// fired messages.
// Each frame: delivers, newest first, every queued message fired in an earlier engine frame, then
// returns it to its reference pool; messages fired during that pass wait for a later one. A message
// of a type that never had a listener is dropped without release. Listener exceptions are caught and
// logged; they end that message's delivery.
// Shutdown: empties the table and the queue (queued messages are dropped, not released); every
// later call is ignored.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/event/imirel_event.h"
#include "framework/host/mirel_base_module.h"

namespace MirelFramework {

class DefaultEvent : public MirelBaseModule, public IMirelEvent {
public:
    // One queued message: its type key, the engine frame it was fired in, and the message.
    class PostWrapper {
    public:
        PostWrapper(std::type_index id, std::int64_t postFrame, std::shared_ptr<IMirelMsg> msg)
            : id_(id), postFrame_(postFrame), msg_(std::move(msg)) {}
        std::type_index Id() const { return id_; }
        std::int64_t PostFrame() const { return postFrame_; }
        const std::shared_ptr<IMirelMsg>& Msg() const { return msg_; }

    private:
        friend class DefaultEvent;
        std::type_index id_;
        std::int64_t postFrame_;
        std::shared_ptr<IMirelMsg> msg_;
    };

    DefaultEvent();

    std::string ModuleName() const override { return "MirelEvent"; }

    void AddListenerFor(std::type_index type, Callback callback) override;
    void RemoveListenerFor(std::type_index type, const engine::DelegateKey& key) override;
    void Fire(std::shared_ptr<IMirelMsg> msg) override;
    void FireNow(std::shared_ptr<IMirelMsg> msg) override;

protected:
    void OnUpdate(float deltaTime) override;
    void OnShutdown() override;

private:
    using Listeners = engine::MulticastDelegate<IMirelMsg&>;
    // The listener list the last delivery walked, kept across a run of deliveries so that an
    // unchanged list is not copied for every message.
    using HeldList = std::shared_ptr<const Listeners::List>;

    void Dispatch(std::type_index key, std::shared_ptr<IMirelMsg> msg, HeldList& held);
    // The table entry of a message type, or null when the type never had a listener.
    const Listeners* ListenersOf(std::type_index key) {
        return lastKey_ == key ? lastListeners_ : LookUpListeners(key);
    }
    const Listeners* LookUpListeners(std::type_index key);
    // Logs the exception a listener of message threw (from inside a catch block).
    static void LogListenerFailure(const IMirelMsg& message);
    // Moves the messages fired before frame now, in firing order, from the queue to delivering_.
    void TakeDeliverable(std::int64_t now);
    // Ends a pass that did not reach its end (a release threw): what it did not deliver goes back
    // to the front of the queue, for the next pass.
    void RequeueUndelivered();

    std::unordered_map<std::type_index, Listeners> listeners_;
    // The last type looked up and its entry: messages come in runs of one type, and hashing a
    // type's name for every message would cost more than delivering it. Entries are never erased
    // before Shutdown, so the pointer stays valid; adding a type forgets it.
    std::optional<std::type_index> lastKey_;
    const Listeners* lastListeners_ = nullptr;
    std::vector<PostWrapper> postWrappers_;
    // The newest frame a queued message was fired in: when it is past, the whole queue is due.
    std::int64_t newestPostFrame_ = INT64_MIN;
    // The messages of the running pass; swapped with the queue, so neither allocates once grown.
    std::vector<PostWrapper> delivering_;
    bool inPass_ = false;
};

} // namespace MirelFramework
