#pragma once
// A component base whose first woken instance registers itself as the type's instance.
// Main thread only.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/process_state.h"
#include "platform/engine/ref.h"

namespace MirelFramework {

// Derive as `class Foo : public SingletonBehaviour<Foo>`. Subclasses that override Awake or
// OnDestroy call the base's.
template <class T> class SingletonBehaviour : public engine::Component {
public:
    // The registered instance, or null (also once it has been destroyed).
    static T* Instance() { return Slot().Get(); }
    // True when the registered instance exists and has not been destroyed.
    static bool InstanceExists() { return Slot().IsAlive(); }
    // Sets result to Instance() and returns InstanceExists().
    static bool TryGetInstance(T*& result) {
        result = Instance();
        return InstanceExists();
    }

protected:
    // Registers this component, or warns and stays unregistered when an instance already exists.
    void Awake() override {
        if (InstanceExists()) {
            engine::Log::Warning("Trying to create a second instance of " +
                                 std::string(engine::FullTypeName(typeid(T))));
            return;
        }
        SetInstance(static_cast<T*>(this));
    }
    // Clears the registration when it is this component.
    void OnDestroy() override {
        if (Slot().Unchecked() == static_cast<T*>(this)) {
            Slot().Reset();
        }
    }
    // Replaces the registered instance (null clears it).
    static void SetInstance(T* instance) { Slot() = engine::Ref<T>(instance); }

private:
    // A process-state reset forgets the registered instance.
    static engine::Ref<T>& Slot() {
        static engine::Ref<T> slot;
        static const bool registered =
            engine::RegisterProcessReset(engine::ResetStage::State, [] { Slot().Reset(); });
        (void)registered;
        return slot;
    }
};

} // namespace MirelFramework
