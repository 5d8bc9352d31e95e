#pragma once
// IMirelEffect: the effect module's service interface.

#include <memory>

#include "framework/host/imirel_module.h"

namespace MirelFramework {

class EffectParams;
class IEffectRule;
class IEffectState;

class IMirelEffect : public virtual IMirelModule {
public:
    // Number of registered rules.
    virtual int RuleCount() const = 0;
    // The rule of an id, or null when the id is negative or not below RuleCount.
    virtual IEffectRule* GetRule(int ruleId) const = 0;
    // The id of the rule; a rule whose name is registered already gets that rule's id.
    virtual int RegisterRule(std::shared_ptr<IEffectRule> rule) = 0;
    // Starts the effect the request describes; the request belongs to the state from then on.
    // Throws engine::InvalidOperationError when the path has no pool or its object no IEffect
    // (after giving back what it took), engine::ArgumentError for a null request.
    virtual std::shared_ptr<IEffectState> Run(std::shared_ptr<EffectParams> config) = 0;
};

} // namespace MirelFramework
