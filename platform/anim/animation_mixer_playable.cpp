/*
 * Records what a mixer is asked to blend. Create adds a mixer node with the wanted number of
 * inputs, and each run of ProcessFrame refreshes one record per input and raises the evaluation
 * count. The handle checks the node's kind when it is built and reads the results back from the
 * node's data.
 */
#include "platform/anim/animation_mixer_playable.h"

#include "platform/anim/animation_clip.h"
#include "platform/anim/playable_graph_state.h"
#include "platform/engine/errors.h"

namespace engine {

using detail::ClipPlayableData;
using detail::GraphAccess;
using detail::MixerPlayableData;
using detail::PlayableKind;

namespace {

MixerPlayableData& Data(const Playable& playable) {
    GraphAccess::Node(playable); // throws for a handle that is not valid
    return *GraphAccess::DataOf<MixerPlayableData>(playable, PlayableKind::AnimationMixer);
}

} // namespace

// The record is rewritten in place, so a steady graph allocates nothing here.
void detail::MixerPlayableData::ProcessFrame(Playable playable, Object*) {
    const int count = playable.GetInputCount();
    // Matching the current input count drops the records of removed inputs. The remaining ones
    // keep their clip pointers for the comparison below.
    inputs.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        AnimationMixerInputRecord& record = inputs[static_cast<std::size_t>(i)];
        const Playable input = playable.GetInput(i);
        const ClipPlayableData* clip =
            GraphAccess::DataOf<ClipPlayableData>(input, PlayableKind::AnimationClip);
        if (clip == nullptr) {
            record.clip.reset();
        } else if (record.clip != clip->clip) {
            record.clip = clip->clip;
        }
        // A valid input of another kind has no clip but still gets its time recorded.
        record.time = input.IsValid() ? input.GetTime() : 0.0;
        record.weight = playable.GetInputWeight(i);
    }
    ++evaluations;
}

AnimationMixerPlayable::AnimationMixerPlayable(Playable playable) : Playable(playable) {
    if (playable.IsValid() &&
        GraphAccess::DataOf<MixerPlayableData>(playable, PlayableKind::AnimationMixer) == nullptr) {
        throw InvalidOperationError("The playable is not an animation mixer playable");
    }
}

AnimationMixerPlayable AnimationMixerPlayable::Create(PlayableGraph graph, int inputCount) {
    return AnimationMixerPlayable(GraphAccess::AddNode(graph, PlayableKind::AnimationMixer,
                                                       std::make_shared<MixerPlayableData>(), inputCount));
}

std::span<const AnimationMixerInputRecord> AnimationMixerPlayable::GetEvaluatedInputs() const {
    // The span views the node's own records: the next evaluation overwrites them and may move them
    // when the input count changes, so copy what must last longer.
    return Data(*this).inputs;
}

int AnimationMixerPlayable::GetEvaluationCount() const {
    return Data(*this).evaluations;
}

} // namespace engine
