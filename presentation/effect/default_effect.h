#pragma once
// DefaultEffect: the effect module ("MirelEffect", found as IMirelEffect). Runs pooled effects
// from requests, moves them after their owners, stops them by time or with their owners, and
// gives each back to its pools one pass after it stopped. Keeps the named effect rules.
//
// Owns: its root object under the host root (the default owner), the running states, the rules
// and the default state factory. Each frame: updates every running state once, releases the
// states found stopped, then takes in the states made since the last pass.
// Shutdown: forgets the rules and the states; running states are neither stopped nor released.

#include <memory>
#include <string>
#include <vector>

#include "framework/host/mirel_base_module.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"
#include "presentation/effect/ieffect_state.h"
#include "presentation/effect/imirel_effect.h"

namespace MirelFramework {

class IMirelPool;

// The effect module.
class DefaultEffect : public MirelBaseModule, public IMirelEffect {
public:
    // The initial capacity of the rule list and the width of the rule mask.
    static constexpr int MaxRules = 32;

    std::string ModuleName() const override { return "MirelEffect"; }
    // Stores the host, makes the root object and takes the pool module.
    void OnInitialize(MirelEnv* env) override;

    int RuleCount() const override { return static_cast<int>(_rules.size()); }
    IEffectRule* GetRule(int ruleId) const override;
    int RegisterRule(std::shared_ptr<IEffectRule> rule) override;
    std::shared_ptr<IEffectState> Run(std::shared_ptr<EffectParams> config) override;

    // The factory of requests that name none; a RealEffectFactory made on first use.
    const std::shared_ptr<IEffectStateFactory>& DefaultStateFactory();
    // The transform of the module's root object, or null before initialisation.
    engine::Transform* Root() const;
    // Number of states updated each pass (those made since the last pass not counted).
    int RunningCount() const { return static_cast<int>(_states.size()); }

protected:
    void OnUpdate(float deltaTime) override;
    void OnShutdown() override;

private:
    struct EffectRuleWrapper {
        int Id = 0;
        std::shared_ptr<IEffectRule> Rule;
    };

    std::shared_ptr<IEffectStateFactory> _defaultStateFactory;
    std::vector<std::shared_ptr<IEffectStateSupport>> _states;
    std::vector<std::shared_ptr<IEffectStateSupport>> _toAdd;
    std::vector<std::shared_ptr<IEffectStateSupport>> _toRemove;
    std::vector<EffectRuleWrapper> _rules;
    engine::Ref<engine::SceneObject> _root;
    IMirelPool* _mirelPool = nullptr;
};

} // namespace MirelFramework
