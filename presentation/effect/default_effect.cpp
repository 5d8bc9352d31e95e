/*
 * Turns requests into running states and drives them. Run has a factory spawn a state and queues
 * it in _toAdd; OnUpdate walks _states, releases those found stopped and only then takes in the
 * queue, so a Run call made during the walk does not change the list being walked. The rule list
 * stands apart from this and hands out the ids from which BaseEffect takes its mask bits.
 */
#include "presentation/effect/default_effect.h"

#include "framework/host/mirel_env.h"
#include "framework/objpool/imirel_pool.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "presentation/effect/effect_params.h"
#include "presentation/effect/effect_state.h"
#include "presentation/effect/ieffect_rule.h"

namespace MirelFramework {

void DefaultEffect::OnInitialize(MirelEnv* env) {
    MirelBaseModule::OnInitialize(env);
    _rules.reserve(MaxRules);
    auto root = engine::SceneObject::Create(ModuleName());
    if (engine::SceneObject* hostRoot = env->Root()) {
        root->SetParent(hostRoot, false);
    }
    _root = root;
    SetSceneOwner(root.get());
    _mirelPool = env->GetModule<IMirelPool>();
    engine::Assert(_mirelPool != nullptr, "Env not provide a IMirelPool Module");
}

engine::Transform* DefaultEffect::Root() const {
    auto* root = _root.Get();
    return root != nullptr ? &root->GetTransform() : nullptr;
}

IEffectRule* DefaultEffect::GetRule(int ruleId) const {
    if (ruleId < 0 || ruleId >= RuleCount()) {
        return nullptr;
    }
    return _rules[static_cast<std::size_t>(ruleId)].Rule.get();
}

// A second rule with a known name is dropped and the id of the first returned; a null rule gives
// -1.
int DefaultEffect::RegisterRule(std::shared_ptr<IEffectRule> rule) {
    if (!rule) {
        return -1;
    }
    const std::string name = rule->Name();
    for (const auto& wrapper : _rules) {
        if (wrapper.Rule->Name() == name) {
            return wrapper.Id;
        }
    }
    // The id is also the index, which GetRule relies on, so rules may only be appended.
    const int id = RuleCount();
    _rules.push_back({id, std::move(rule)});
    return id;
}

// Made on first use because the pool is only known after OnInitialize.
const std::shared_ptr<IEffectStateFactory>& DefaultEffect::DefaultStateFactory() {
    if (!_defaultStateFactory) {
        _defaultStateFactory = std::make_shared<RealEffectFactory>(_mirelPool);
    }
    return _defaultStateFactory;
}

std::shared_ptr<IEffectState> DefaultEffect::Run(std::shared_ptr<EffectParams> config) {
    if (!config) {
        throw engine::ArgumentError("config is null");
    }
    if (!config->Owner) {
        config->Bind(Root());
    }
    auto factory = config->StateFactory ? config->StateFactory : DefaultStateFactory();
    auto state = factory->Spawn(config, this);
    _toAdd.push_back(state);
    return state;
}

void DefaultEffect::OnUpdate(float deltaTime) {
    std::ptrdiff_t i = 0;
    // Signed, so that an empty list gives -1 and the loop does not start.
    std::ptrdiff_t t = static_cast<std::ptrdiff_t>(_states.size()) - 1;
    while (i <= t) {
        auto& state = _states[static_cast<std::size_t>(i)];
        if (!state->IsStopped()) {
            state->Update(deltaTime);
            ++i;
            continue;
        }
        // The stopped state trades places with the last unchecked one, and i stays put so that one
        // is checked next: in A B C D with B stopped, the list becomes A D C B and t drops to 2.
        std::swap(state, _states[static_cast<std::size_t>(t)]);
        _toRemove.push_back(_states[static_cast<std::size_t>(t)]);
        --t;
    }
    if (!_toRemove.empty()) {
        for (auto& state : _toRemove) {
            state->Release();
        }
        _states.resize(static_cast<std::size_t>(t + 1));
        _toRemove.clear();
    }
    // States taken in here get their first Update from the module in the next pass.
    if (!_toAdd.empty()) {
        _states.insert(_states.end(), _toAdd.begin(), _toAdd.end());
        _toAdd.clear();
    }
}

void DefaultEffect::OnShutdown() {
    _rules.clear();
    _states.clear();
    _toAdd.clear();
    _toRemove.clear();
}

} // namespace MirelFramework
