/*
 * Runs just the timing of an effect: Init works out the duration, Update counts towards it and
 * watches the owner, and Stop runs the callbacks. No object is spawned, so a release only has to
 * clear the shared fields.
 */
#include "presentation/effect/fake_effect_state.h"

#include "framework/objpool/imirel_pool.h"
#include "framework/pool/mirel_ref.h"
#include "presentation/effect/effect_params.h"
#include "presentation/effect/effect_state.h"
#include "presentation/effect/ieffect.h"

namespace MirelFramework {

void FakeEffectState::Init(const std::shared_ptr<EffectParams>& config, IMirelPool* pool) {
    _pool = pool;
    _poolId = MirelFramework::PoolId(config->EffectPath);
    _owner = config->Owner;
    _timeElapse = 0.0f;
    _duration = 0.0f;
    _isStopped = false;
    // Set before the early returns below, as Update reads the request without a null check.
    _config = config;
    if (config->EffectDuration != 0.0f || config->IsDestroyWithOwner || pool == nullptr) {
        return;
    }
    const auto objectPool = pool->GetPool(_poolId);
    // The length is read from the pool's template, so nothing is spawned. Without a usable
    // template or IEffect, _duration stays 0 and the state runs until Stop or DelayStop ends it.
    auto* proto = objectPool ? dynamic_cast<engine::SceneObject*>(objectPool->Proto().get()) : nullptr;
    if (proto == nullptr || proto->IsDestroyed()) {
        return;
    }
    if (auto* effect = proto->GetComponent<IEffect>()) {
        _duration = effect->Duration();
    }
}

void FakeEffectState::Stop() {
    if (_isStopped) {
        return;
    }
    // Set first, so a callback that calls Stop again returns at once.
    _isStopped = true;
    RunStopCallbacks();
}

void FakeEffectState::Update(float deltaTime) {
    _timeElapse += deltaTime;
    if (_config->IsDestroyWithOwner && !EffectOwnerValid(_owner)) {
        Stop();
        return;
    }
    // With a limit of 1 and steps of 0.5, the state stops at 1.5, as 1 is not yet over the limit.
    if (EffectTimeIsUp(_timeElapse, _config->EffectDuration, _duration)) {
        Stop();
    }
}

void FakeEffectState::Release() {
    ReleaseEffectState(Factory, shared_from_this());
}

void FakeEffectState::OnRelease() {
    ResetShared();
}

std::shared_ptr<IEffectStateSupport> FakeEffectStateFactory::Spawn(const std::shared_ptr<EffectParams>& param,
                                                                   IMirelEffect* module) {
    (void)module;
    auto state = MirelRef::Spawn<FakeEffectState>();
    state->Factory = weak_from_this().lock();
    state->Init(param, _pool);
    return state;
}

} // namespace MirelFramework
