/*
 * Builds pooled effect requests through setters that return the request for chaining. The order of
 * calls matters: Path turns following back on, so it undoes an earlier DontFollow, while Bind
 * leaves a position fixed by DontFollow alone. OnRelease clears what a run has set, so the next
 * request from the pool starts fresh.
 */
#include "presentation/effect/effect_params.h"

#include "framework/pool/mirel_ref.h"
#include "presentation/effect/ieffect_rule.h"
#include "presentation/effect/ieffect_state.h"

namespace MirelFramework {

std::shared_ptr<EffectParams> EffectParams::Create(const std::string& path) {
    auto params = MirelRef::Spawn<EffectParams>();
    params->Path(path);
    return params;
}

std::uint32_t EffectParams::RuleStatus() const {
    std::uint32_t status = 0;
    // Ids 1, 3 and 33 give 2 | 8 | 2 = 10, as 33 shares the bit of 1; duplicates change nothing.
    for (const int id : RuleIds) {
        status |= EffectRuleBit(id);
    }
    return status;
}

EffectParams& EffectParams::Path(const std::string& path) {
    EffectPath = path;
    IsDontFollow = false;
    return *this;
}

EffectParams& EffectParams::Bind(engine::Transform* trans) {
    Owner = trans != nullptr ? &trans->Owner() : nullptr;
    // The copied position is where the effect starts; a null transform clears Owner but keeps the
    // position set before.
    if (trans != nullptr && !IsDontFollow) {
        EffectPosition = trans->Position();
    }
    return *this;
}

EffectParams& EffectParams::DontFollow(const glm::vec3& pos) {
    EffectPosition = pos;
    IsDontFollow = true;
    return *this;
}

EffectParams& EffectParams::Duration(float time) {
    EffectDuration = time;
    return *this;
}

EffectParams& EffectParams::DestroyWithOwner(bool flag) {
    IsDestroyWithOwner = flag;
    return *this;
}

EffectParams& EffectParams::Offset(const glm::vec3& offset) {
    EffectOffset = offset;
    return *this;
}

EffectParams& EffectParams::Parent(engine::Transform* trans) {
    EffectParent = trans != nullptr ? &trans->Owner() : nullptr;
    return *this;
}

EffectParams& EffectParams::Factory(std::shared_ptr<IEffectStateFactory> factory) {
    StateFactory = std::move(factory);
    return *this;
}

EffectParams& EffectParams::UseRule(int ruleId) {
    RuleIds.push_back(ruleId);
    return *this;
}

EffectParams& EffectParams::OnInit(std::function<void(IEffect*)> callback) {
    InitFunc = std::move(callback);
    return *this;
}

// Create sets little beyond the path, so a field left out here would carry over into the next run.
void EffectParams::OnRelease() {
    Owner.Reset();
    EffectDuration = 0.0f;
    EffectPath.clear();
    IsDestroyWithOwner = false;
    EffectOffset = glm::vec3(0.0f);
    EffectPosition = glm::vec3(0.0f);
    EffectParent.Reset();
    IsDontFollow = false;
    InitFunc = nullptr;
    RuleIds.clear();
    StateFactory.reset();
}

std::shared_ptr<MatchEffectParams> MatchEffectParams::Create(const std::string& path) {
    auto params = MirelRef::Spawn<MatchEffectParams>();
    params->Path(path);
    return params;
}

MatchEffectParams& MatchEffectParams::UseSkin(int skin) {
    Skin = skin;
    return *this;
}

// The base does not know Skin; without this step a reused request would keep the last skin.
void MatchEffectParams::OnRelease() {
    EffectParams::OnRelease();
    Skin = -1;
}

} // namespace MirelFramework
