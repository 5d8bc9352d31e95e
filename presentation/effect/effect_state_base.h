#pragma once
// What the real and the fake effect state share: the request and its owner, the timer, the tag,
// the pool id, the factory and the stop callbacks.

#include <functional>
#include <memory>
#include <vector>

#include "framework/objpool/pool_id.h"
#include "framework/pool/iref.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"
#include "presentation/effect/ieffect_state.h"

namespace MirelFramework {

class IMirelPool;

class EffectStateBase : public IEffectStateSupport, public IRef {
public:
    engine::Transform* Owner() const override;
    int Tag() const override { return _tag; }
    void SetTag(int tag) override { _tag = tag; }
    const std::shared_ptr<EffectParams>& Config() const override { return _config; }
    IEffectState& DelayStop(float duration) override;
    IEffectState& WhenStop(std::function<void()> callback) override;
    bool IsStopped() const override { return _isStopped; }

    // The pool of the request's path.
    const MirelFramework::PoolId& PoolId() const { return _poolId; }
    // The factory that made the state.
    std::shared_ptr<IEffectStateFactory> Factory;

protected:
    // Runs the stop callbacks once, in the order they were given.
    void RunStopCallbacks();
    // Gives the request back to its pool and clears the shared fields for the next use.
    void ResetShared();

    engine::Ref<engine::SceneObject> _owner;
    float _timeElapse = 0.0f;
    bool _isStopped = false;
    float _duration = 0.0f;
    std::vector<std::function<void()>> _onStopCallback;
    IMirelPool* _pool = nullptr;
    MirelFramework::PoolId _poolId;
    std::shared_ptr<EffectParams> _config;
    int _tag = 0;
};

// Gives a state made by a factory back to its reference pool: the factories' Despawn.
void DespawnEffectState(const std::shared_ptr<IEffectStateSupport>& state);

// The smallest duration a state keeps, so that a delay of 0 or less still stops it.
float EffectMinDelay(float elapsed, float delay);
// Whether an owner counts as there: it exists and is active by itself and in the hierarchy.
bool EffectOwnerValid(const engine::Ref<engine::SceneObject>& owner);

} // namespace MirelFramework
