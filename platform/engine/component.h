#pragma once
// Components: behaviour attached to a scene object. The player calls their callbacks in the
// frame order of player.h; the owning scene object drives wake, enable, disable and destroy.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {

class SceneObject;
class Transform;
class Player;

// The callbacks the player calls over its lists of enabled components, one list per kind.
enum class ComponentPass : std::uint8_t { Fixed, Update, Late, Render, Pause, LowMemory };
inline constexpr std::size_t kComponentPassCount = 6;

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
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void OnDestroyNow() override;

private:
    friend class SceneObject;
    friend class Player;

    // The callbacks of the player's passes. Their defaults are private, so only the player's
    // dispatch can reach them: a default that runs therefore means the component's type does not
    // override it, and the default takes the component off that pass's list for good. A
    // component pays only for the callbacks it has. Overrides may be of any access.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    // Render step; components record what they would draw.
    virtual void OnRender();
    virtual void OnApplicationPause(bool paused);
    virtual void OnLowMemory();

    // Drives the callbacks for a change of "active and enabled"; exceptions are logged here.
    void Attach(SceneObject& owner);
    void RefreshActive();
    void Invoke(void (Component::*callback)(), const char* what);
    void InvokePause(bool paused);
    // Called by a default callback: the type has no such callback, so it leaves the pass.
    void LeavePass(ComponentPass pass);
    bool InAnyPass() const;
    bool HasLeft(ComponentPass pass) const {
        return ((leftPasses_ >> static_cast<unsigned>(pass)) & 1u) != 0;
    }

    static constexpr std::uint32_t kNotListed = UINT32_MAX;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool activeEnabled_ = false;  // the last state the enable/disable callbacks announced
    std::uint8_t leftPasses_ = 0; // bit per ComponentPass whose callback the type does not override
    // Index in each of the player's pass lists while enabled and listed there.
    std::array<std::uint32_t, kComponentPassCount> passSlots_{kNotListed, kNotListed, kNotListed,
                                                              kNotListed, kNotListed, kNotListed};
};

// Gives a component a Clone() by copy construction: class Foo : public CloneableComponent<Foo>.
template <class Derived, class Base = Component> class CloneableComponent : public Base {
public:
    std::shared_ptr<Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace engine
