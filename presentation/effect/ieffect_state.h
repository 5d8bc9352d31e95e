#pragma once
// The handles of running effects and the factories that make them.

#include <functional>
#include <memory>
#include <string>

#include "framework/pool/mirel_ref.h"

namespace engine {
class Transform;
}

namespace MirelFramework {

class EffectParams;
class IEffect;
class IMirelEffect;

// The handle a script gets from Run.
class IEffectState {
public:
    virtual ~IEffectState() = default;
    // The transform the effect follows, or null.
    virtual engine::Transform* Owner() const = 0;
    // The effect component, or null (always null for fake states).
    virtual IEffect* Effect() const = 0;
    // A number free for scripts.
    virtual int Tag() const = 0;
    virtual void SetTag(int tag) = 0;
    // The request this state was made from.
    virtual const std::shared_ptr<EffectParams>& Config() const = 0;
    // Stops once more than duration further seconds have passed (at the next update for 0 or less).
    virtual IEffectState& DelayStop(float duration) = 0;
    // Stops following the owner.
    virtual IEffectState& Detach() = 0;
    // Calls callback when the state stops; at once when it already has.
    virtual IEffectState& WhenStop(std::function<void()> callback) = 0;
    virtual void Stop() = 0;
};

// What the effect module needs of a state beyond the script handle.
class IEffectStateSupport : public IEffectState {
public:
    virtual bool IsStopped() const = 0;
    // Gives the state back to its factory.
    virtual void Release() = 0;
    // One frame of the effect's life.
    virtual void Update(float deltaTime) = 0;
};

// Makes and takes back states of one kind.
class IEffectStateFactory {
public:
    virtual ~IEffectStateFactory() = default;
    virtual std::string Name() const = 0;
    // A running state for the request; throws engine::InvalidOperationError when it cannot be made.
    virtual std::shared_ptr<IEffectStateSupport> Spawn(const std::shared_ptr<EffectParams>& param,
                                                       IMirelEffect* module) = 0;
    virtual void Despawn(const std::shared_ptr<IEffectStateSupport>& state) = 0;
};

// Whether a running state's time is up: the request's own duration first, then the effect's
// (a duration of 0 or less sets no limit; the test is strictly greater-than).
inline bool EffectTimeIsUp(float elapsed, float requestDuration, float effectDuration) {
    return (requestDuration > 0.0f && elapsed > requestDuration) ||
           (effectDuration > 0.0f && elapsed > effectDuration);
}

// Gives a state back to the factory that made it, or to its reference pool without one.
template <class State>
void ReleaseEffectState(const std::shared_ptr<IEffectStateFactory>& factory,
                        const std::shared_ptr<State>& state) {
    // A copy: despawning may reset the state's own factory field.
    if (auto owner = factory) {
        owner->Despawn(state);
        return;
    }
    MirelRef::Release(state);
}

} // namespace MirelFramework
