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
#include "presentation/effect/effect_state_base.h"

namespace MirelFramework {

class IMirelPool;

// A timed handle that spawns nothing.
class FakeEffectState : public EffectStateBase, public std::enable_shared_from_this<FakeEffectState> {
public:
    // Starts the timer; the own duration comes from the pool template's IEffect (none without one).
    void Init(const std::shared_ptr<EffectParams>& config, IMirelPool* pool);

    IEffect* Effect() const override { return nullptr; }
    // Does nothing: there is nothing to move.
    IEffectState& Detach() override { return *this; }
    void Stop() override;

    void Release() override;
    void Update(float deltaTime) override;

    void OnRelease() override;
};

// Makes FakeEffectStates over the pool module.
class FakeEffectStateFactory : public IEffectStateFactory,
                               public std::enable_shared_from_this<FakeEffectStateFactory> {
public:
    explicit FakeEffectStateFactory(IMirelPool* pool) : _pool(pool) {}
    std::string Name() const override { return "Fake"; }
    std::shared_ptr<IEffectStateSupport> Spawn(const std::shared_ptr<EffectParams>& param,
                                               IMirelEffect* module) override;
    void Despawn(const std::shared_ptr<IEffectStateSupport>& state) override { DespawnEffectState(state); }

private:
    IMirelPool* _pool;
};

} // namespace MirelFramework
