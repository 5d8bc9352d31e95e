#pragma once
// The event-bus service: typed messages between code that does not know each other. A listener
// subscribes for one exact message type; a sender hands a pooled message over for delivery in a
// later frame (Fire) or at once (FireNow), and the bus returns it to its pool after delivery.

#include <memory>
#include <type_traits>
#include <typeindex>

#include "framework/event/imirel_msg.h"
#include "framework/host/imirel_module.h"
#include "platform/engine/delegate.h"

namespace MirelFramework {

class IMirelEvent : public virtual IMirelModule {
public:
    // A listener of messages of type T; its key identifies it for RemoveListener.
    template <class T> using Listener = engine::Delegate<void(T&)>;
    // A listener as the bus stores it, taking the message by its marker type.
    using Callback = engine::Delegate<void(IMirelMsg&)>;

    // Appends callback to the listeners of messages of exactly type T.
    template <class T> void AddListener(const Listener<T>& callback) {
        static_assert(std::is_base_of_v<IMirelMsg, T>, "messages implement IMirelMsg");
        AddListenerFor(typeid(T), Callback(callback.Key(), [callback](IMirelMsg& msg) {
                           // The bus delivers only messages whose runtime type is exactly T.
                           callback(static_cast<T&>(msg));
                       }));
    }
    // Removes the last added listener of T with callback's identity; no error when absent.
    template <class T> void RemoveListener(const Listener<T>& callback) {
        RemoveListenerFor(typeid(T), callback.Key());
    }

    // Appends callback to the listeners of messages of runtime type type.
    virtual void AddListenerFor(std::type_index type, Callback callback) = 0;
    // Removes the last added listener of type with that identity.
    virtual void RemoveListenerFor(std::type_index type, const engine::DelegateKey& key) = 0;
    // Queues msg for delivery in a later engine frame; the bus owns it from now on.
    virtual void Fire(std::shared_ptr<IMirelMsg> msg) = 0;
    // Delivers msg at once; the bus owns it from now on.
    virtual void FireNow(std::shared_ptr<IMirelMsg> msg) = 0;
};

} // namespace MirelFramework
