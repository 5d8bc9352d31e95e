/*
 * Drives a component's life cycle and its membership in the player's pass lists. Attach and
 * SetEnabled both end in RefreshActive, which compares the wanted state with the last announced
 * one and, on a change, tells the player first and then runs the enable or disable callback.
 * OnDestroyNow winds the same state down. Callbacks go through Invoke or InvokePause, which log
 * exceptions instead of letting them escape.
 */
#include "platform/engine/component.h"

#include <exception>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "platform/engine/scene_object.h"

namespace engine {

// Only the enabled flag is carried over here; owner, wake state and pass slots take their
// defaults, so a copy never claims the original's list positions.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    if (InAnyPass()) {
        Player::Get().OnComponentActive(*this, false);
    }
}

void Component::Update() {
    LeavePass(ComponentPass::Update);
}
void Component::LateUpdate() {
    LeavePass(ComponentPass::Late);
}
void Component::FixedUpdate() {
    LeavePass(ComponentPass::Fixed);
}
void Component::OnRender() {
    LeavePass(ComponentPass::Render);
}
void Component::OnApplicationPause(bool) {
    LeavePass(ComponentPass::Pause);
}
void Component::OnLowMemory() {
    LeavePass(ComponentPass::LowMemory);
}

void Component::LeavePass(ComponentPass pass) {
    // Late has value 2, so it sets bit 4; HasLeft reads the same bit back.
    leftPasses_ |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(pass));
    Player::Get().Unlist(*this, pass);
}

bool Component::InAnyPass() const {
    for (const std::uint32_t slot : passSlots_) {
        if (slot != kNotListed) {
            return true;
        }
    }
    return false;
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    RefreshActive();
}

bool Component::IsActiveAndEnabled() const {
    return activeEnabled_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component's own enabled flag is not tested, so a disabled component on an active object
    // can still start routines.
    if (owner_ == nullptr || !owner_->ActiveInHierarchy() || IsDestroyed()) {
        Log::Error("Routine couldn't be started because the scene object '" +
                   (owner_ ? owner_->Name() : Name()) + "' is inactive!");
        return {};
    }
    return Player::Get().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Player::Get().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    Player::Get().StopRoutinesOf(*this);
}

void Component::Attach(SceneObject& owner) {
    owner_ = &owner;
    RefreshActive();
}

void Component::RefreshActive() {
    if (owner_ == nullptr || IsDestroyed()) {
        return;
    }
    const bool objectActive = owner_->ActiveInHierarchy();
    if (objectActive && !awoken_) {
        // Set before the call, so a RefreshActive triggered from inside Awake cannot wake the
        // component twice. Awake runs even when the component is disabled.
        awoken_ = true;
        Invoke(&Component::Awake, "Awake");
    }
    if (!objectActive) {
        Player::Get().StopRoutinesOf(*this);
    }
    // The hierarchy is asked again because Awake may have deactivated the object.
    const bool want = enabled_ && owner_->ActiveInHierarchy() && awoken_;
    if (want == activeEnabled_) {
        return;
    }
    // Recorded before the callback runs, so OnEnable may call SetEnabled(false) and the nested
    // refresh correctly announces OnDisable.
    activeEnabled_ = want;
    Player::Get().OnComponentActive(*this, want);
    Invoke(want ? &Component::OnEnable : &Component::OnDisable, want ? "OnEnable" : "OnDisable");
}

void Component::OnDestroyNow() {
    if (activeEnabled_) {
        activeEnabled_ = false;
        Player::Get().OnComponentActive(*this, false);
        Invoke(&Component::OnDisable, "OnDisable");
    }
    Player::Get().StopRoutinesOf(*this);
    if (awoken_) {
        Invoke(&Component::OnDestroy, "OnDestroy");
    }
    // Detaching comes last, so OnDisable and OnDestroy can still reach the owner.
    if (owner_ != nullptr) {
        owner_->RemoveComponent(this);
    }
}

void Component::Invoke(void (Component::*callback)(), const char* what) {
    try {
        (this->*callback)();
    } catch (const std::exception& e) {
        Log::Exception(e.what(), std::string(TypeName()) + "." + what);
    } catch (...) {
        Log::Exception("unknown exception", std::string(TypeName()) + "." + what);
    }
}

void Component::InvokePause(bool paused) {
    try {
        OnApplicationPause(paused);
    } catch (const std::exception& e) {
        Log::Exception(e.what(), std::string(TypeName()) + ".OnApplicationPause");
    } catch (...) {
        Log::Exception("unknown exception", std::string(TypeName()) + ".OnApplicationPause");
    }
}

} // namespace engine
