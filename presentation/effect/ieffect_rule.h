#pragma once
// IEffectRule: a named change that a request switches on or off per effect object by bit.

#include <cstdint>
#include <string>

namespace MirelFramework {

class BaseEffect;

// The bit of a rule id in a rule mask; ids from 32 on share the bit of id mod 32.
constexpr std::uint32_t EffectRuleBit(int ruleId) {
    return 1u << (static_cast<std::uint32_t>(ruleId) & 31u);
}

// A named rule registered once with the effect module.
class IEffectRule {
public:
    virtual ~IEffectRule() = default;
    // The name registration deduplicates by.
    virtual std::string Name() const = 0;
    // Switches the rule on for the effect.
    virtual void Apply(BaseEffect& effect) = 0;
    // Switches the rule off for the effect.
    virtual void Reset(BaseEffect& effect) = 0;
};

} // namespace MirelFramework
