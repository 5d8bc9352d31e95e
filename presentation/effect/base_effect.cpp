/*
 * Brings the rules on an effect object from the mask applied last to the mask the new request
 * wants, touching only the difference, since a pooled object keeps its mask between runs.
 */
#include "presentation/effect/base_effect.h"

#include "presentation/effect/effect_params.h"
#include "presentation/effect/ieffect_rule.h"
#include "presentation/effect/imirel_effect.h"

namespace MirelFramework {

void BaseEffect::OnAttach(IMirelEffect* module) {
    const std::uint32_t wanted = params ? params->RuleStatus() : 0u;
    if (wanted == _status || module == nullptr) {
        return;
    }
    // With _status 3 and wanted 6 this is 5: bit 1 is reset, bit 4 applied and the shared bit 2
    // left alone.
    const std::uint32_t changed = wanted ^ _status;
    const int count = module->RuleCount();
    for (int id = 0; id < count; ++id) {
        const std::uint32_t bit = EffectRuleBit(id);
        if ((changed & bit) == 0) {
            continue;
        }
        IEffectRule* rule = module->GetRule(id);
        if (rule == nullptr) {
            continue;
        }
        if ((wanted & bit) != 0) {
            rule->Apply(*this);
        } else {
            rule->Reset(*this);
        }
    }
    _status = wanted;
}

} // namespace MirelFramework
