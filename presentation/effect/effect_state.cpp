/*
 * Runs an effect on a scene object taken from a pool: Init spawns, places and plays it, and Update
 * moves it with its owner until the owner is lost or the time is up. Stop only ends the effect and
 * runs the callbacks; the object and the request go back in OnRelease, which is reached through
 * Release. Update reads the request, so it must run between Init and the release.
 */
#include "presentation/effect/effect_state.h"

#include "framework/log/flog.h"
#include "framework/objpool/imirel_pool.h"
#include "framework/pool/mirel_ref.h"
#include "platform/engine/errors.h"
#include "presentation/effect/effect_params.h"
#include "presentation/effect/ieffect.h"

namespace MirelFramework {

void EffectState::Init(const std::shared_ptr<EffectParams>& config, IMirelEffect* module, IMirelPool* pool) {
    _pool = pool;
    _poolId = MirelFramework::PoolId(config->EffectPath);
    // Held from the start so that a failed init gives the request back with the state.
    _config = config;
    auto spawned = pool != nullptr ? pool->Spawn(_poolId, false) : nullptr;
    auto* go = dynamic_cast<engine::SceneObject*>(spawned.get());
    if (go == nullptr) {
        throw engine::InvalidOperationError(
            "EffectState Init error, there is no object pool for the effect, path: " + config->EffectPath);
    }
    // Stored before the component check, so that OnRelease can still despawn the object when that
    // check throws.
    _effectGo = go;
    _effect = go->GetComponent<IEffect>();
    if (_effect == nullptr) {
        throw engine::InvalidOperationError(
            "EffectState Init error, the effect object has no IEffect component, please add one, path: " +
            config->EffectPath);
    }
    _effectComponent = dynamic_cast<engine::Component*>(_effect);
    _owner = config->Owner;
    _timeElapse = 0.0f;
    _duration = 0.0f;
    _isDetach = false;
    _isStopped = false;

    _effect->Init(config);
    _effect->OnAttach(module);
    if (auto* view = _effect->View()) {
        view->Owner().SetParent(config->EffectParent.Get(), false);
    }
    // The effect's own length counts only when the request sets no limit. A request of 0 with an
    // effect of 2.5 seconds gives 2.5; a request of -1 leaves 0, which means no limit.
    if (config->EffectDuration == 0.0f && _duration == 0.0f && !config->IsDestroyWithOwner) {
        _duration = _effect->Duration();
    }
    Place(config->EffectPosition + config->EffectOffset);
    _effect->Play();
}

IEffect* EffectState::Effect() const {
    return _effectComponent ? _effect : nullptr;
}

void EffectState::Place(const glm::vec3& position) const {
    if (IEffect* effect = Effect()) {
        if (auto* view = effect->View()) {
            view->SetPosition(position);
        }
    }
}

IEffectState& EffectState::Detach() {
    _isDetach = true;
    return *this;
}

void EffectState::Stop() {
    if (_isStopped) {
        return;
    }
    IEffect* effect = Effect();
    if (effect != nullptr) {
        effect->OnDetach();
    }
    // Set before the effect's Stop and the callbacks, so that a further Stop from either returns
    // at once.
    _isStopped = true;
    if (effect != nullptr) {
        effect->Stop();
    }
    RunStopCallbacks();
}

void EffectState::Update(float deltaTime) {
    _timeElapse += deltaTime;
    const bool ownerValid = EffectOwnerValid(_owner);
    if ((_config->IsDestroyWithOwner && !ownerValid) || Effect() == nullptr) {
        Stop();
        return;
    }
    // A fixed position wins over Detach and is applied again on each update. A lost owner without
    // IsDestroyWithOwner just leaves the effect where it was last placed.
    if (_config->IsDontFollow) {
        Place(_config->EffectPosition + _config->EffectOffset);
    } else if (ownerValid && !_isDetach) {
        Place(_owner->GetTransform().Position() + _config->EffectOffset);
    }
    if (EffectTimeIsUp(_timeElapse, _config->EffectDuration, _duration)) {
        Stop();
    }
}

void EffectState::Release() {
    ReleaseEffectState(Factory, shared_from_this());
}

void EffectState::OnRelease() {
    // The despawn needs _pool and _poolId, so it comes before ResetShared clears them. An object
    // that was set but is already destroyed cannot go back and is only logged.
    if (auto* go = _effectGo.Get()) {
        if (_pool != nullptr) {
            _pool->Despawn(_poolId, go->Shared());
        }
    } else if (_effectGo.Unchecked() != nullptr) {
        FLog::W("[EffectState] the effect object was destroyed before its release, path=>" + _poolId.desc);
    }
    ResetShared();
    _effect = nullptr;
    _effectComponent.Reset();
    _effectGo.Reset();
    _isDetach = false;
}

std::shared_ptr<IEffectStateSupport> RealEffectFactory::Spawn(const std::shared_ptr<EffectParams>& param,
                                                              IMirelEffect* module) {
    auto state = MirelRef::Spawn<EffectState>();
    // Null when no shared_ptr holds the factory; Release then gives the state straight to its
    // reference pool.
    state->Factory = weak_from_this().lock();
    try {
        state->Init(param, module, _pool);
    } catch (...) {
        MirelRef::Release(state); // gives back the object and the request too
        throw;
    }
    return state;
}

} // namespace MirelFramework
