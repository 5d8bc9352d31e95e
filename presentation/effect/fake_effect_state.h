#pragma once
// FakeEffectState: a timed effect handle without a scene object, and FakeEffectStateFactory
// ("Fake"), which makes it. Its own duration is that of the IEffect on its pool's template.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/objpool/pool_id.h"
#include "framework/pool/iref.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"
#include "presentation/effect/ieffect_state.h"

namespace MirelFramework {

class IMirelPool;

// A timed handle that spawns nothing.
class FakeEffectState : public IEffectStateSupport,
                        public IRef,
                        public std::enable_shared_from_this<FakeEffectState> {
public:
    // Starts the timer; the own duration comes from the pool template's IEffect (none without one).
    void Init(const std::shared_ptr<EffectParams>& config, IMirelPool* pool);

    engine::Transform* Owner() const override;
    IEffect* Effect() const override { return nullptr; }
    int Tag() const override { return _tag; }
    void SetTag(int tag) override { _tag = tag; }
    const std::shared_ptr<EffectParams>& Config() const override { return _config; }
    IEffectState& DelayStop(float duration) override;
    // Does nothing: there is nothing to move.
    IEffectState& Detach() override { return *this; }
    IEffectState& WhenStop(std::function<void()> callback) override;
    void Stop() override;

    bool IsStopped() const override { return _isStopped; }
    void Release() override;
    void Update(float deltaTime) override;

    // The pool of the request's path.
    const MirelFramework::PoolId& PoolId() const { return _poolId; }
    // The factory that made the state.
    std::shared_ptr<IEffectStateFactory> Factory;

    void OnRelease() override;

private:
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

// Makes FakeEffectStates over the pool module.
class FakeEffectStateFactory : public IEffectStateFactory,
                               public std::enable_shared_from_this<FakeEffectStateFactory> {
public:
    explicit FakeEffectStateFactory(IMirelPool* pool) : _pool(pool) {}
    std::string Name() const override { return "Fake"; }
    std::shared_ptr<IEffectStateSupport> Spawn(const std::shared_ptr<EffectParams>& param,
                                               IMirelEffect* module) override;
    void Despawn(const std::shared_ptr<IEffectStateSupport>& state) override;

private:
    IMirelPool* _pool;
};

} // namespace MirelFramework
