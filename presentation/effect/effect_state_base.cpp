/*
 * Supplies the timing, owner check, stop callbacks and cleanup that the effect states build on. A
 * state's Stop sets _isStopped before it calls RunStopCallbacks, and its OnRelease ends the use
 * with ResetShared.
 */
#include "presentation/effect/effect_state_base.h"

#include <algorithm>
#include <limits>

#include "framework/pool/mirel_ref.h"
#include "presentation/effect/effect_params.h"

namespace MirelFramework {

float EffectMinDelay(float elapsed, float delay) {
    // At 3 seconds elapsed, a delay of 2 gives 5 and a delay of -5 the smallest normal positive
    // float; 0 would mean no limit.
    return std::max(elapsed + delay, std::numeric_limits<float>::min());
}

bool EffectOwnerValid(const engine::Ref<engine::SceneObject>& owner) {
    auto* so = owner.Get();
    return so != nullptr && so->ActiveSelf() && so->ActiveInHierarchy();
}

engine::Transform* EffectStateBase::Owner() const {
    auto* so = _owner.Get();
    return so != nullptr ? &so->GetTransform() : nullptr;
}

IEffectState& EffectStateBase::DelayStop(float duration) {
    _duration = EffectMinDelay(_timeElapse, duration);
    return *this;
}

IEffectState& EffectStateBase::WhenStop(std::function<void()> callback) {
    if (_isStopped) {
        if (callback) {
            callback();
        }
        return *this;
    }
    _onStopCallback.push_back(std::move(callback));
    return *this;
}

void EffectStateBase::RunStopCallbacks() {
    // Moved out first, so that a callback that releases the state cannot clear the list being
    // walked.
    auto callbacks = std::move(_onStopCallback);
    _onStopCallback.clear();
    for (auto& callback : callbacks) {
        if (callback) {
            callback();
        }
    }
}

void EffectStateBase::ResetShared() {
    if (_config) {
        MirelRef::Release(_config);
    }
    _config.reset();
    _owner.Reset();
    _pool = nullptr;
    _poolId = MirelFramework::PoolId();
    Factory.reset();
    _onStopCallback.clear();
    // A handle kept after the release reads as stopped and its Stop does nothing; Init sets this
    // back to false.
    _isStopped = true;
    _timeElapse = 0.0f;
    _duration = 0.0f;
    _tag = 0;
}

void DespawnEffectState(const std::shared_ptr<IEffectStateSupport>& state) {
    if (auto ref = std::dynamic_pointer_cast<IRef>(state)) {
        MirelRef::Release(ref);
    }
}

} // namespace MirelFramework
