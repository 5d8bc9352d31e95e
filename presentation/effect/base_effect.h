#pragma once
// BaseEffect: the base of every effect component. It keeps the request of the current run and
// the rule mask applied to its object last, which stays across pool reuse.

#include <cstdint>
#include <memory>

#include "platform/engine/component.h"
#include "presentation/effect/ieffect.h"

namespace MirelFramework {

class BaseEffect : public engine::Component, public IEffect {
public:
    // Stores the request.
    void Init(const std::shared_ptr<EffectParams>& params) override { this->params = params; }
    // Applies the rules the request wants and resets those it no longer wants, by changed bit.
    void OnAttach(IMirelEffect* module) override;

    // The rule mask applied to this object last.
    std::uint32_t Status() const { return _status; }

protected:
    std::uint32_t _status = 0;
    // The request of the current run.
    std::shared_ptr<EffectParams> params;
};

} // namespace MirelFramework
