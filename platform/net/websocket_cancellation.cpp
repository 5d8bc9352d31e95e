#include "platform/net/websocket_cancellation.h"

#include <map>
#include <mutex>

namespace net {

namespace detail {

struct CancellationState {
    std::mutex mutex;
    bool cancelled = false;
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, std::function<void()>> callbacks; // in registration order
};

} // namespace detail

bool CancellationToken::IsCancellationRequested() const {
    if (!state_) {
        return false;
    }
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

std::uint64_t CancellationToken::Register(std::function<void()> fn) const {
    if (!state_ || !fn) {
        return 0;
    }
    std::lock_guard lock(state_->mutex);
    if (state_->cancelled) {
        fn();
        return 0;
    }
    const std::uint64_t id = state_->nextId++;
    state_->callbacks.emplace(id, std::move(fn));
    return id;
}

void CancellationToken::Unregister(std::uint64_t id) const {
    if (!state_ || id == 0) {
        return;
    }
    std::lock_guard lock(state_->mutex);
    state_->callbacks.erase(id);
}

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancellationState>()) {}

void CancellationSource::Cancel() {
    std::lock_guard lock(state_->mutex);
    if (state_->cancelled) {
        return;
    }
    state_->cancelled = true;
    // Run under the lock so that Unregister, once it returns, guarantees the callback is not running.
    auto callbacks = std::move(state_->callbacks);
    state_->callbacks.clear();
    for (auto& [id, fn] : callbacks) {
        fn();
    }
}

bool CancellationSource::IsCancellationRequested() const {
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

} // namespace net
