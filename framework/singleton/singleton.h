#pragma once
// A plain object made on first access. No lock: main thread only.

#include <memory>

#include "framework/singleton/singleton_resets.h"

namespace MirelFramework {

// Derive as `class Foo : public Singleton<Foo>`; Foo needs a default constructor that
// Singleton<Foo> can reach (public, or private with `friend class Singleton<Foo>`).
template <class T> class Singleton {
public:
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // The instance, made by T's default construction on first access; never null.
    static T* Instance() {
        auto& slot = instance();
        if (!slot) {
            slot.reset(new T());
        }
        return slot.get();
    }

    // Deletes the instance; the next access makes a new one.
    static void ResetForTests() { instance().reset(); }

protected:
    Singleton() = default;

    // The stored instance, for subclasses.
    static std::unique_ptr<T>& instance() {
        static std::unique_ptr<T> slot;
        static const bool registered = (SingletonResets::Add(&Singleton::ResetForTests), true);
        (void)registered;
        return slot;
    }
};

} // namespace MirelFramework
