#pragma once
// A plain object made on first access. No lock: main thread only.

#include <memory>

#include "platform/engine/process_state.h"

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

protected:
    Singleton() = default;

    // The stored instance, for subclasses. A process-state reset deletes it; the next access then
    // makes a new one.
    static std::unique_ptr<T>& instance() {
        static std::unique_ptr<T> slot;
        static const bool registered =
            engine::RegisterProcessReset(engine::ResetStage::State, [] { instance().reset(); });
        (void)registered;
        return slot;
    }
};

} // namespace MirelFramework
