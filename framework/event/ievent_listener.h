#pragma once
// The contract of a small typed listener list, with its listener and dispose callbacks.

#include <functional>

#include "platform/engine/delegate.h"

namespace MirelFramework {

// A listener of events of type T; its key identifies it for Remove and Has.
template <class T> using ListenerDelegate = engine::Delegate<void(const T&)>;
// Undoes one Add: removes that listener from its list.
using ListenerDisposeDelegate = std::function<void()>;

template <class T> class IEventListener {
public:
    virtual ~IEventListener() = default;
    // Appends listener unless present; returns a callback that removes it again.
    virtual ListenerDisposeDelegate Add(ListenerDelegate<T> listener) = 0;
    // Removes listener; true when it was in the list.
    virtual bool Remove(const ListenerDelegate<T>& listener) = 0;
    // True when listener is in the list.
    virtual bool Has(const ListenerDelegate<T>& listener) const = 0;
    // Empties the list.
    virtual void Clear() = 0;
    // Calls every listener in list order with evt, then disposes evt when it is disposable.
    virtual void Fire(T evt) = 0;
};

} // namespace MirelFramework
