#pragma once
// DefaultEvent: the event-bus module ("MirelEvent"), usable from construction until Shutdown.
//
// Owns: the listener table (one entry per message type that ever got a listener) and the queue of
// fired messages.
// Each frame: delivers, newest first, every queued message fired in an earlier engine frame, then
// returns it to its reference pool. A message of a type that never had a listener is dropped
// without release. Listener exceptions are caught and logged; they end that message's delivery.
// Shutdown: empties the table and the queue (queued messages are dropped, not released); every
// later call is ignored.

#include <cstdint>
#include <memory>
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
    void Dispatch(std::type_index key, const std::shared_ptr<IMirelMsg>& msg);

    std::unordered_map<std::type_index, engine::MulticastDelegate<IMirelMsg&>> listeners_;
    std::vector<PostWrapper> postWrappers_;
    bool inPass_ = false;
};

} // namespace MirelFramework
