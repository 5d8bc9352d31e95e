#include "framework/event/default_event.h"

#include <algorithm>
#include <exception>

#include "framework/pool/mirel_ref.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/player.h"

namespace MirelFramework {
namespace {

constexpr std::size_t kInitialCapacity = 1000;

std::type_index KeyOf(const IMirelMsg& msg) {
    return typeid(msg);
}

} // namespace

DefaultEvent::DefaultEvent() {
    listeners_.reserve(kInitialCapacity);
    postWrappers_.reserve(kInitialCapacity);
    delivering_.reserve(kInitialCapacity);
}

void DefaultEvent::AddListenerFor(std::type_index type, Callback callback) {
    if (IsShutDown()) {
        return;
    }
    listeners_[type].Add(std::move(callback));
    lastKey_.reset();
}

void DefaultEvent::RemoveListenerFor(std::type_index type, const engine::DelegateKey& key) {
    if (IsShutDown()) {
        return;
    }
    auto it = listeners_.find(type);
    if (it == listeners_.end()) {
        return;
    }
    it->second.Remove(key); // an emptied entry stays: its messages are still released
}

void DefaultEvent::Fire(std::shared_ptr<IMirelMsg> msg) {
    if (IsShutDown() || !msg) {
        return;
    }
    const std::type_index key = KeyOf(*msg);
    const std::int64_t frame = engine::Player::Get().Timing().frameCount;
    newestPostFrame_ = std::max(newestPostFrame_, frame);
    postWrappers_.emplace_back(key, frame, std::move(msg));
}

void DefaultEvent::FireNow(std::shared_ptr<IMirelMsg> msg) {
    if (IsShutDown() || !msg) {
        return;
    }
    const std::type_index key = KeyOf(*msg);
    HeldList held;
    Dispatch(key, std::move(msg), held);
}

const DefaultEvent::Listeners* DefaultEvent::LookUpListeners(std::type_index key) {
    const auto it = listeners_.find(key);
    lastListeners_ = it == listeners_.end() ? nullptr : &it->second;
    lastKey_ = key;
    return lastListeners_;
}

void DefaultEvent::LogListenerFailure(const IMirelMsg& message) {
    const std::string where = "MirelEvent " + std::string(engine::ShortTypeName(typeid(message)));
    try {
        throw;
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what(), where);
    } catch (...) {
        engine::Log::Exception("unknown exception", where);
    }
}

void DefaultEvent::Dispatch(std::type_index key, std::shared_ptr<IMirelMsg> msg, HeldList& held) {
    const Listeners* listeners = ListenersOf(key);
    if (listeners == nullptr) {
        return; // never had a listener: the message stays with its sender
    }
    // The message goes to the listeners as they are now. Adding or removing one replaces the list,
    // so a held list that is still the current one needs no new copy; the copy keeps the walked
    // list alive while listeners change the table (or shut the bus down).
    if (held.get() != listeners->Entries().get()) {
        held = listeners->Entries();
    }
    if (held && !held->empty()) {
        IMirelMsg& message = *msg;
        try {
            for (const auto& callback : *held) {
                callback(message);
            }
        } catch (...) {
            LogListenerFailure(message);
        }
    }
    MirelRef::Release(std::move(msg));
}

void DefaultEvent::TakeDeliverable(std::int64_t now) {
    if (newestPostFrame_ < now) {
        delivering_.swap(postWrappers_); // the usual case: every queued message is due
        newestPostFrame_ = INT64_MIN;
        return;
    }
    // Messages fired in this frame (before the pass) stay, in order.
    std::size_t kept = 0;
    newestPostFrame_ = INT64_MIN;
    for (PostWrapper& entry : postWrappers_) {
        if (entry.postFrame_ < now) {
            delivering_.push_back(std::move(entry));
            continue;
        }
        newestPostFrame_ = std::max(newestPostFrame_, entry.postFrame_);
        if (&postWrappers_[kept] != &entry) {
            postWrappers_[kept] = std::move(entry);
        }
        ++kept;
    }
    postWrappers_.erase(postWrappers_.begin() + static_cast<std::ptrdiff_t>(kept), postWrappers_.end());
}

void DefaultEvent::RequeueUndelivered() {
    std::erase_if(delivering_, [](const PostWrapper& w) { return !w.msg_; });
    for (const PostWrapper& entry : delivering_) {
        newestPostFrame_ = std::max(newestPostFrame_, entry.postFrame_);
    }
    postWrappers_.insert(postWrappers_.begin(), std::make_move_iterator(delivering_.begin()),
                         std::make_move_iterator(delivering_.end()));
    delivering_.clear();
}

void DefaultEvent::OnUpdate(float deltaTime) {
    (void)deltaTime;
    if (IsShutDown() || inPass_ || postWrappers_.empty()) {
        return;
    }
    TakeDeliverable(engine::Player::Get().Timing().frameCount);
    inPass_ = true;
    // Listeners may fire (into the queue, for a later pass), change listeners or shut the bus down
    // (which drops the rest). A release that throws leaves the rest for the next pass.
    struct PassEnd {
        DefaultEvent& bus;
        bool reachedEnd = false;
        ~PassEnd() {
            if (!reachedEnd) {
                bus.RequeueUndelivered();
            }
            bus.inPass_ = false;
        }
    } end{*this};
    HeldList held;
    for (std::size_t i = delivering_.size(); i-- > 0;) {
        if (IsShutDown()) {
            break; // a listener shut the bus down; delivering_ is already empty
        }
        PostWrapper& entry = delivering_[i];
        Dispatch(entry.id_, std::move(entry.msg_), held);
    }
    delivering_.clear();
    end.reachedEnd = true;
}

void DefaultEvent::OnShutdown() {
    lastKey_.reset();
    listeners_.clear();
    postWrappers_.clear();
    delivering_.clear();
    newestPostFrame_ = INT64_MIN;
}

} // namespace MirelFramework
