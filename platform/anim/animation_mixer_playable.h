#pragma once
// Mixer playables: the engine's blend of the clip playables connected to its inputs by the input
// weights. The blend itself is the engine's work, so the mixer records it: each evaluation's
// ProcessFrame writes one entry per input (the clip, its playable's local time, the input's
// weight), readable until the next evaluation.

#include <memory>
#include <span>

#include "platform/anim/playable.h"
#include "platform/anim/playable_graph.h"

namespace engine {

class AnimationClip;

// One input of a mixer as an evaluation blended it.
struct AnimationMixerInputRecord {
    // Null for an empty input or an input that is not a clip playable.
    std::shared_ptr<const AnimationClip> clip;
    // The input playable's local time (0 for an empty input).
    double time = 0.0;
    float weight = 0.0f;
};

class AnimationMixerPlayable : public Playable {
public:
    AnimationMixerPlayable() = default;
    // The playable as a mixer: a null or invalid playable gives the null one, a valid playable of
    // another kind throws InvalidOperationError.
    explicit AnimationMixerPlayable(Playable playable);
    // A mixer with inputCount empty inputs of weight 0.
    static AnimationMixerPlayable Create(PlayableGraph graph, int inputCount = 0);

    // The inputs as the latest evaluation blended them (empty before the first).
    std::span<const AnimationMixerInputRecord> GetEvaluatedInputs() const;
    // How many evaluations the mixer took part in.
    int GetEvaluationCount() const;
};

} // namespace engine
