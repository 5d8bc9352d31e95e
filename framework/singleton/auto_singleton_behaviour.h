#pragma once
// A component base that makes its own scene object on first access: "[Singleton]" + the type's
// full name, kept across scene loads while playing. Once that component is destroyed, for any
// reason, Instance() returns null for the rest of the process (until the process state is reset).
//
// Threads: Instance() may be read from any thread. Creating the object is serialised by a
// per-type lock and happens on the main thread only (engine::Log::IsMainThread()); a first access
// from another thread asserts and returns null, unless the main thread has made the instance by
// the time the lock is taken.

#include <atomic>
#include <mutex>
#include <string>

#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/player.h"
#include "platform/engine/process_state.h"
#include "platform/engine/scene_object.h"

namespace MirelFramework {

// Derive as `class Foo : public AutoSingletonBehaviour<Foo>`. Subclasses that override OnDestroy
// call the base's.
template <class T> class AutoSingletonBehaviour : public engine::Component {
public:
    // The instance, made on first access; null once the application is quitting for T.
    static T* Instance() {
        State& state = GetState();
        if (state.applicationIsQuitting.load(std::memory_order_acquire)) {
            return nullptr;
        }
        if (T* existing = state.instance.load(std::memory_order_acquire)) {
            return existing;
        }
        std::lock_guard lock(state.lock);
        if (state.applicationIsQuitting.load(std::memory_order_acquire)) {
            return nullptr;
        }
        if (T* existing = state.instance.load(std::memory_order_acquire)) {
            return existing;
        }
        if (!engine::Assert(engine::Log::IsMainThread(),
                            SingletonName() + " can only be created on the main thread")) {
            return nullptr;
        }
        // A wake handler that asks for its own instance would otherwise make objects without end.
        if (!engine::Assert(!state.creating, SingletonName() + " was accessed during its own creation")) {
            return nullptr;
        }
        state.creating = true;
        struct CreatingGuard {
            State& s;
            ~CreatingGuard() { s.creating = false; }
        } guard{state};

        auto obj = engine::SceneObject::Create();
        T* component = obj->template AddComponent<T>();
        state.instance.store(component, std::memory_order_release);
        obj->SetName(SingletonName());
        if (engine::Application::IsPlaying()) {
            engine::Player::Get().DontDestroyOnLoad(*obj);
        }
        return component;
    }

    // True when an instance exists and has not been destroyed.
    static bool IsInitialized() { return GetState().instance.load(std::memory_order_acquire) != nullptr; }

protected:
    // Marks the application as quitting for T, so no new instance is made.
    void OnDestroy() override {
        State& state = GetState();
        T* self = static_cast<T*>(this);
        state.instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
        state.applicationIsQuitting.store(true, std::memory_order_release);
    }

private:
    struct State {
        std::atomic<T*> instance{nullptr};
        // Recursive so that a re-entrant access during creation reaches the assertion above.
        std::recursive_mutex lock;
        std::atomic<bool> applicationIsQuitting{false};
        bool creating = false; // guarded by lock
    };

    // A process-state reset forgets the instance and clears the quitting flag; it runs after the
    // player's objects are gone, so the destroyed instance's quitting mark does not stay.
    static State& GetState() {
        static State state;
        static const bool registered = engine::RegisterProcessReset(engine::ResetStage::State, [] {
            State& s = GetState();
            std::lock_guard lock(s.lock);
            s.instance.store(nullptr, std::memory_order_release);
            s.applicationIsQuitting.store(false, std::memory_order_release);
        });
        (void)registered;
        return state;
    }

    static std::string SingletonName() {
        return "[Singleton]" + std::string(engine::FullTypeName(typeid(T)));
    }
};

} // namespace MirelFramework
