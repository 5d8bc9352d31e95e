#pragma once
// SDK result events: multicast lists that any thread may subscribe to and unsubscribe from. Each
// change builds a new list and swaps it in by compare-and-swap; raising walks the list seen at its
// start, so a handler removed during a raise still runs in that raise.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/delegate.h"

namespace WySdk::Api {

// The object that raises an event (a receiver, a client or the facade).
using Sender = const void*;

namespace sdk_event_detail {
// A fresh subscription key; keys of this counter never equal the engine's own delegate serials.
engine::DelegateKey NextKey();
} // namespace sdk_event_detail

template <class Sig> class SdkEventList;

// The subscription side of an event: what interfaces hand out.
template <class R, class... A> class SdkEventList<R(A...)> {
public:
    using Handler = engine::Delegate<R(A...)>;

    SdkEventList() = default;
    SdkEventList(const SdkEventList&) = delete;
    SdkEventList& operator=(const SdkEventList&) = delete;

    // Adds fn under a fresh key and returns the key for Unsubscribe.
    engine::DelegateKey Subscribe(std::function<R(A...)> fn) {
        const engine::DelegateKey key = sdk_event_detail::NextKey();
        Subscribe(Handler(key, std::move(fn)));
        return key;
    }
    // Adds a handler with its own identity; the same handler twice runs twice.
    void Subscribe(Handler handler) {
        auto current = list_.load();
        for (;;) {
            auto next = current ? std::make_shared<std::vector<Handler>>(*current)
                                : std::make_shared<std::vector<Handler>>();
            next->push_back(handler);
            if (list_.compare_exchange_weak(current,
                                            std::shared_ptr<const std::vector<Handler>>(std::move(next)))) {
                return;
            }
        }
    }
    // Removes the most recently added handler with that key; false when none has it.
    bool Unsubscribe(const engine::DelegateKey& key) {
        auto current = list_.load();
        for (;;) {
            if (!current) {
                return false;
            }
            auto it = current->rbegin();
            while (it != current->rend() && !(it->Key() == key)) {
                ++it;
            }
            if (it == current->rend()) {
                return false;
            }
            auto next = std::make_shared<std::vector<Handler>>(*current);
            next->erase(next->begin() + (std::distance(it, current->rend()) - 1));
            if (list_.compare_exchange_weak(current,
                                            std::shared_ptr<const std::vector<Handler>>(std::move(next)))) {
                return true;
            }
        }
    }
    bool Unsubscribe(const Handler& handler) { return Unsubscribe(handler.Key()); }

    std::size_t Count() const {
        auto current = list_.load();
        return current ? current->size() : 0;
    }
    bool Empty() const { return Count() == 0; }

protected:
    ~SdkEventList() = default;
    std::shared_ptr<const std::vector<Handler>> Snapshot() const { return list_.load(); }

private:
    std::atomic<std::shared_ptr<const std::vector<Handler>>> list_;
};

template <class Sig> class SdkEvent;

// An event its owner raises: handlers run in subscription order on the raising thread.
template <class... A> class SdkEvent<void(A...)> final : public SdkEventList<void(A...)> {
public:
    void Raise(A... args) const {
        const auto snapshot = this->Snapshot();
        if (!snapshot) {
            return;
        }
        for (const auto& handler : *snapshot) {
            handler(args...);
        }
    }
};

// An event whose handlers return a value: Raise gives the last handler's result, none without handlers.
template <class R, class... A> class SdkEvent<R(A...)> final : public SdkEventList<R(A...)> {
public:
    std::optional<R> Raise(A... args) const {
        const auto snapshot = this->Snapshot();
        std::optional<R> result;
        if (!snapshot) {
            return result;
        }
        for (const auto& handler : *snapshot) {
            result = handler(args...);
        }
        return result;
    }
};

// A result event: handlers take the sender and the shared argument object.
template <class T> using ResultEvent = SdkEvent<void(Sender, const std::shared_ptr<T>&)>;
template <class T> using ResultEventList = SdkEventList<void(Sender, const std::shared_ptr<T>&)>;

} // namespace WySdk::Api
