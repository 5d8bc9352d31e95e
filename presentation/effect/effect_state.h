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
#include "presentation/effect/effect_state_base.h"

namespace MirelFramework {

class IMirelPool;

// A running effect with its scene object.
class EffectState : public EffectStateBase, public std::enable_shared_from_this<EffectState> {
public:
    // Spawns the object of config's path and plays it; throws engine::InvalidOperationError when
    // the path has no pool or the object has no IEffect (what it took is released by the factory).
    void Init(const std::shared_ptr<EffectParams>& config, IMirelEffect* module, IMirelPool* pool);

    IEffect* Effect() const override;
    IEffectState& Detach() override;
    void Stop() override;

    void Release() override;
    void Update(float deltaTime) override;

    // The spawned scene object, or null once it is gone.
    engine::SceneObject* EffectGo() const { return _effectGo.Get(); }
    void OnRelease() override;

private:
    void Place(const glm::vec3& position) const;

    IEffect* _effect = nullptr;
    engine::Ref<engine::Component> _effectComponent; // keeps _effect checked against destruction
    bool _isDetach = false;
    engine::Ref<engine::SceneObject> _effectGo;
};

// Makes EffectStates over the pool module.
class RealEffectFactory : public IEffectStateFactory, public std::enable_shared_from_this<RealEffectFactory> {
public:
    explicit RealEffectFactory(IMirelPool* pool) : _pool(pool) {}
    std::string Name() const override { return "Real"; }
    std::shared_ptr<IEffectStateSupport> Spawn(const std::shared_ptr<EffectParams>& param,
                                               IMirelEffect* module) override;
    void Despawn(const std::shared_ptr<IEffectStateSupport>& state) override { DespawnEffectState(state); }

private:
    IMirelPool* _pool;
};

} // namespace MirelFramework
