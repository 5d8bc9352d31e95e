#include "framework/event/default_event.h"

#include <algorithm>
#include <exception>

#include "framework/pool/mirel_ref.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"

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
}

void DefaultEvent::AddListenerFor(std::type_index type, Callback callback) {
    if (IsShutDown()) {
        return;
    }
    listeners_[type].Add(std::move(callback));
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
    postWrappers_.emplace_back(key, engine::Time::FrameCount(), std::move(msg));
}

void DefaultEvent::FireNow(std::shared_ptr<IMirelMsg> msg) {
    if (IsShutDown() || !msg) {
        return;
    }
    Dispatch(KeyOf(*msg), msg);
}

void DefaultEvent::Dispatch(std::type_index key, const std::shared_ptr<IMirelMsg>& msg) {
    auto it = listeners_.find(key);
    if (it == listeners_.end()) {
        return; // never had a listener: the message stays with its sender
    }
    // A copy shares the entry's current list, so listeners may change the table while it runs.
    const engine::MulticastDelegate<IMirelMsg&> callbacks = it->second;
    if (!callbacks.Empty()) {
        IMirelMsg& message = *msg;
        try {
            callbacks.Invoke(message);
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what(), "MirelEvent " + std::string(engine::ShortTypeName(typeid(message))));
        } catch (...) {
            engine::Log::Exception("unknown exception",
                                   "MirelEvent " + std::string(engine::ShortTypeName(typeid(message))));
        }
    }
    MirelRef::Release(msg);
}

void DefaultEvent::OnUpdate(float deltaTime) {
    (void)deltaTime;
    if (IsShutDown() || inPass_ || postWrappers_.empty()) {
        return;
    }
    inPass_ = true;
    const std::int64_t now = engine::Time::FrameCount();
    // Delivered entries are emptied during the walk and swept once after it, also when a release
    // throws; messages fired by listeners are appended behind the walked range and wait.
    struct Sweep {
        DefaultEvent& bus;
        ~Sweep() {
            auto& queue = bus.postWrappers_;
            queue.erase(
                std::remove_if(queue.begin(), queue.end(), [](const PostWrapper& w) { return !w.msg_; }),
                queue.end());
            bus.inPass_ = false;
        }
    } sweep{*this};
    for (std::size_t i = postWrappers_.size(); i-- > 0;) {
        if (IsShutDown()) {
            break; // a listener shut the bus down; the queue is already empty
        }
        PostWrapper& entry = postWrappers_[i];
        if (entry.postFrame_ >= now) {
            continue;
        }
        // Copied out first: a listener that fires may grow the queue and move its entries.
        const std::type_index key = entry.id_;
        std::shared_ptr<IMirelMsg> msg = std::move(entry.msg_);
        Dispatch(key, msg);
    }
}

void DefaultEvent::OnShutdown() {
    listeners_.clear();
    postWrappers_.clear();
}

} // namespace MirelFramework
