#pragma once
// Weak handles to engine objects: they read false once the object is destroyed, even while its
// memory is still held by an owner.

#include <memory>
#include <type_traits>

#include "platform/engine/object.h"

namespace engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& ptr) : raw_(ptr.get()), life_(ptr) {}
    // From a pointer to an object that some owner holds by shared_ptr.
    Ref(T* raw) {
        if (raw == nullptr) {
            return;
        }
        raw_ = raw;
        life_ = static_cast<const Object*>(raw)->weak_from_this();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : raw_(other.Unchecked()), life_(other.Life()) {}

    // The object, or nullptr once it is destroyed or released.
    T* Get() const { return IsAlive() ? raw_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsAlive(); }
    bool IsAlive() const {
        return raw_ != nullptr && !life_.expired() && !static_cast<const Object*>(raw_)->IsDestroyed();
    }
    void Reset() {
        raw_ = nullptr;
        life_.reset();
    }

    // Same object (destroyed or not).
    friend bool operator==(const Ref& a, const Ref& b) { return a.raw_ == b.raw_; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    T* Unchecked() const { return raw_; }
    const std::weak_ptr<const Object>& Life() const { return life_; }

private:
    T* raw_ = nullptr;
    std::weak_ptr<const Object> life_;
};

} // namespace engine
