#pragma once
// I18nEvent: a multicast event that may be subscribed and unsubscribed from any thread while the
// main thread raises it. Listeners run outside the lock, over the list as it was when raised.

#include <cstddef>
#include <mutex>
#include <utility>

#include "platform/engine/delegate.h"

namespace NibGame::I18n {

template <class Arg> class I18nEvent {
public:
    using Listener = engine::Delegate<void(Arg)>;

    void Add(Listener listener) {
        const std::lock_guard lock(mutex_);
        listeners_.Add(std::move(listener));
    }
    // Removes the most recently added listener with that identity; false when none matched.
    bool Remove(const Listener& listener) { return Remove(listener.Key()); }
    bool Remove(const engine::DelegateKey& key) {
        const std::lock_guard lock(mutex_);
        return listeners_.Remove(key);
    }
    std::size_t Count() const {
        const std::lock_guard lock(mutex_);
        return listeners_.Count();
    }
    void Clear() {
        const std::lock_guard lock(mutex_);
        listeners_.Clear();
    }
    void Invoke(Arg arg) const {
        engine::MulticastDelegate<Arg> snapshot;
        {
            const std::lock_guard lock(mutex_);
            snapshot = listeners_;
        }
        snapshot.Invoke(arg);
    }

private:
    mutable std::mutex mutex_;
    engine::MulticastDelegate<Arg> listeners_;
};

} // namespace NibGame::I18n
