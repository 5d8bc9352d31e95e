#pragma once
// Removable callbacks: a callable with an identity, and a multicast list of them.

#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identity of a delegate: the owner it belongs to plus a tag, or a generated serial.
struct DelegateKey {
    const void* owner = nullptr;
    std::uintptr_t tag = 0;
    friend bool operator==(const DelegateKey&, const DelegateKey&) = default;
    explicit operator bool() const { return owner != nullptr || tag != 0; }
};

template <class Sig> class Delegate;

// A callable that carries an identity, so a list can find and remove it again.
template <class R, class... Args> class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(DelegateKey key, std::function<R(Args...)> fn) : key_(key), fn_(std::move(fn)) {}
    // A delegate with a fresh identity of its own.
    explicit Delegate(std::function<R(Args...)> fn) : key_{nullptr, NextSerial()}, fn_(std::move(fn)) {}
    // A member function bound to an object: its identity is (object, member).
    template <class T> static Delegate Bind(T* obj, R (T::*member)(Args...)) {
        std::uintptr_t tag = 0;
        static_assert(sizeof(member) >= sizeof(tag));
        std::memcpy(&tag, &member, sizeof(tag));
        return Delegate({obj, tag},
                        [obj, member](Args... args) { return (obj->*member)(std::forward<Args>(args)...); });
    }

    R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    const DelegateKey& Key() const { return key_; }
    friend bool operator==(const Delegate& a, const Delegate& b) { return a.key_ == b.key_; }

private:
    static std::uintptr_t NextSerial() {
        static std::uintptr_t serial = 0;
        return ++serial;
    }
    DelegateKey key_;
    std::function<R(Args...)> fn_;
};

// A multicast list. Invoke walks a snapshot, so listeners may add or remove entries while it fires.
template <class... Args> class MulticastDelegate {
public:
    using Entry = Delegate<void(Args...)>;
    using List = std::vector<Entry>;

    void Add(Entry d) { entries_ = Append(std::move(d)); }
    // Removes the most recently added entry with that identity; false when none matched.
    bool Remove(const Entry& d) { return Remove(d.Key()); }
    bool Remove(const DelegateKey& key) {
        if (!entries_) {
            return false;
        }
        for (auto it = entries_->rbegin(); it != entries_->rend(); ++it) {
            if (it->Key() == key) {
                auto copy = std::make_shared<std::vector<Entry>>(*entries_);
                copy->erase(copy->begin() + (std::distance(it, entries_->rend()) - 1));
                entries_ = std::move(copy);
                return true;
            }
        }
        return false;
    }
    void Clear() { entries_.reset(); }
    bool Empty() const { return !entries_ || entries_->empty(); }
    std::size_t Count() const { return entries_ ? entries_->size() : 0; }

    // The current entries, or null. Add and Remove replace the list instead of changing it, so a
    // copy of this pointer keeps the entries as they were, and an unchanged pointer means an
    // unchanged list.
    const std::shared_ptr<const List>& Entries() const { return entries_; }

    void Invoke(Args... args) const {
        auto snapshot = entries_; // copy-on-write: the list seen at the start of the call
        if (!snapshot) {
            return;
        }
        for (const auto& e : *snapshot) {
            e(args...);
        }
    }

private:
    std::shared_ptr<const std::vector<Entry>> Append(Entry d) const {
        auto copy = entries_ ? std::make_shared<std::vector<Entry>>(*entries_)
                             : std::make_shared<std::vector<Entry>>();
        copy->push_back(std::move(d));
        return copy;
    }
    std::shared_ptr<const std::vector<Entry>> entries_;
};

} // namespace engine
