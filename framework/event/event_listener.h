#pragma once
// EventListener<T>: an ordered list of typed listeners without duplicates, fired synchronously.
// A listener's exception propagates to the caller of Fire. Firing walks the list as it was when
// Fire began, so listeners that add or remove listeners of the same list change the next Fire.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "framework/event/ievent_listener.h"

namespace MirelFramework {

template <class T> class EventListener final : public IEventListener<T> {
public:
    EventListener() : state_(std::make_shared<State>()) {}
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    ListenerDisposeDelegate Add(ListenerDelegate<T> listener) override {
        const engine::DelegateKey key = listener.Key();
        if (!Has(listener)) {
            auto copy = std::make_shared<List>(*state_->list);
            copy->push_back(std::move(listener));
            state_->list = std::move(copy);
        }
        // Holds the list weakly: disposing after the list is gone does nothing.
        return [weak = std::weak_ptr<State>(state_), key] {
            if (auto state = weak.lock()) {
                RemoveKey(*state, key);
            }
        };
    }
    bool Remove(const ListenerDelegate<T>& listener) override { return RemoveKey(*state_, listener.Key()); }
    bool Has(const ListenerDelegate<T>& listener) const override {
        const auto& list = *state_->list;
        return std::find(list.begin(), list.end(), listener) != list.end();
    }
    void Clear() override { state_->list = std::make_shared<const List>(); }
    void Fire(T evt) override {
        const std::shared_ptr<const List> snapshot = state_->list;
        for (const auto& listener : *snapshot) {
            if (listener) {
                listener(evt);
            }
        }
        // Disposable: the event has Dispose(), or points to something that has.
        if constexpr (requires { evt.Dispose(); }) {
            evt.Dispose();
        } else if constexpr (requires { evt->Dispose(); }) {
            if (evt) {
                evt->Dispose();
            }
        }
    }

private:
    using List = std::vector<ListenerDelegate<T>>;
    struct State {
        std::shared_ptr<const List> list = std::make_shared<const List>();
    };

    static bool RemoveKey(State& state, const engine::DelegateKey& key) {
        const List& list = *state.list;
        auto it = std::find_if(list.begin(), list.end(), [&key](const auto& l) { return l.Key() == key; });
        if (it == list.end()) {
            return false;
        }
        auto copy = std::make_shared<List>(list);
        copy->erase(copy->begin() + (it - list.begin()));
        state.list = std::move(copy);
        return true;
    }

    std::shared_ptr<State> state_;
};

} // namespace MirelFramework
