#pragma once
// IEffect: the component on an effect object that the effect module drives.

#include <memory>

namespace engine {
class Transform;
}

namespace MirelFramework {

class EffectParams;
class IMirelEffect;

// What every effect component offers to the effect module.
class IEffect {
public:
    virtual ~IEffect() = default;
    // Takes the request of the current run.
    virtual void Init(const std::shared_ptr<EffectParams>& params) = 0;
    // Called once the effect belongs to a run of the module.
    virtual void OnAttach(IMirelEffect* module) = 0;
    virtual void Play() = 0;
    // Called when the run stops, before Stop.
    virtual void OnDetach() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // The transform the module places and moves.
    virtual engine::Transform* View() = 0;
    // The effect's own length in seconds; -1 = endless.
    virtual float Duration() const = 0;
};

} // namespace MirelFramework
