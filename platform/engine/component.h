#pragma once
// Components: behaviour attached to a scene object. The player calls their callbacks in the
// frame order of frame_loop.h; the owning scene object drives wake, enable, disable and destroy.

#include <memory>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {

class SceneObject;
class Transform;
class Player;

class Component : public Object {
public:
    Component() = default;
    // A copy belongs to no object until it is attached; it has not woken.
    Component(const Component& other);
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    // False for a component not attached to any object yet (a fresh copy).
    bool HasOwner() const { return owner_ != nullptr; }
    Transform& GetTransform() const;
    bool Enabled() const { return enabled_; }
    // Runs the enable or disable callback when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component; its first step runs inside the call.
    // Returns an empty handle (and logs an error) when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // A copy of this component for template instantiation, or nullptr when it cannot be copied
    // (the instantiated object then lacks it and a warning is logged). See CloneableComponent.
    virtual std::shared_ptr<Component> Clone() const { return nullptr; }

protected:
    // Runs inside AddComponent (or on first activation of an inactive object).
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Before the first per-frame callback.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    // Render step; components record what they would draw.
    virtual void OnRender() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnLowMemory() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void OnDestroyNow() override;

private:
    friend class SceneObject;
    friend class Player;

    // Drives the callbacks for a change of "active and enabled"; exceptions are logged here.
    void Attach(SceneObject& owner);
    void RefreshActive();
    void Invoke(void (Component::*callback)(), const char* what);
    void InvokePause(bool paused);

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool activeEnabled_ = false; // the last state the enable/disable callbacks announced
    std::size_t frameSlot_ = SIZE_MAX; // index in the player's per-frame list while enabled
};

// Gives a component a Clone() by copy construction: class Foo : public CloneableComponent<Foo>.
template <class Derived, class Base = Component> class CloneableComponent : public Base {
public:
    std::shared_ptr<Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace engine
