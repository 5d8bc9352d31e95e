#pragma once
// EffectState: the handle of an effect run with a spawned scene object, and RealEffectFactory
// ("Real"), which makes it. The object goes back to its pool when the state is released.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/objpool/pool_id.h"
#include "framework/pool/iref.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"
#include "presentation/effect/ieffect_state.h"

namespace MirelFramework {

class IMirelPool;

// A running effect with its scene object.
class EffectState : public IEffectStateSupport,
                    public IRef,
                    public std::enable_shared_from_this<EffectState> {
public:
    // Spawns the object of config's path and plays it; throws engine::InvalidOperationError when
    // the path has no pool or the object has no IEffect (what it took is released by the factory).
    void Init(const std::shared_ptr<EffectParams>& config, IMirelEffect* module, IMirelPool* pool);

    engine::Transform* Owner() const override;
    IEffect* Effect() const override;
    int Tag() const override { return _tag; }
    void SetTag(int tag) override { _tag = tag; }
    const std::shared_ptr<EffectParams>& Config() const override { return _config; }
    IEffectState& DelayStop(float duration) override;
    IEffectState& Detach() override;
    IEffectState& WhenStop(std::function<void()> callback) override;
    void Stop() override;

    bool IsStopped() const override { return _isStopped; }
    void Release() override;
    void Update(float deltaTime) override;

    // The pool the object came from.
    const MirelFramework::PoolId& PoolId() const { return _poolId; }
    // The spawned scene object, or null once it is gone.
    engine::SceneObject* EffectGo() const { return _effectGo.Get(); }
    // The factory that made the state.
    std::shared_ptr<IEffectStateFactory> Factory;

    void OnRelease() override;

private:
    void Place(const glm::vec3& position) const;

    IEffect* _effect = nullptr;
    engine::Ref<engine::Component> _effectComponent; // keeps _effect checked against destruction
    engine::Ref<engine::SceneObject> _owner;
    float _timeElapse = 0.0f;
    bool _isStopped = false;
    float _duration = 0.0f;
    bool _isDetach = false;
    std::vector<std::function<void()>> _onStopCallback;
    IMirelPool* _pool = nullptr;
    MirelFramework::PoolId _poolId;
    engine::Ref<engine::SceneObject> _effectGo;
    std::shared_ptr<EffectParams> _config;
    int _tag = 0;
};

// Makes EffectStates over the pool module.
class RealEffectFactory : public IEffectStateFactory, public std::enable_shared_from_this<RealEffectFactory> {
public:
    explicit RealEffectFactory(IMirelPool* pool) : _pool(pool) {}
    std::string Name() const override { return "Real"; }
    std::shared_ptr<IEffectStateSupport> Spawn(const std::shared_ptr<EffectParams>& param,
                                               IMirelEffect* module) override;
    void Despawn(const std::shared_ptr<IEffectStateSupport>& state) override;

private:
    IMirelPool* _pool;
};

// The smallest duration a state keeps, so that a delay of 0 or less still stops it.
float EffectMinDelay(float elapsed, float delay);
// Whether an owner counts as there: it exists and is active by itself and in the hierarchy.
bool EffectOwnerValid(const engine::Ref<engine::SceneObject>& owner);

} // namespace MirelFramework
