#pragma once
// Clip playables: the engine's playable of one animation clip, to be connected to an animation
// mixer. Its duration is unbounded unless set; foot IK and playable IK are on by default.

#include <memory>

#include "platform/anim/playable.h"
#include "platform/anim/playable_graph.h"

namespace engine {

class AnimationClip;

class AnimationClipPlayable : public Playable {
public:
    AnimationClipPlayable() = default;
    // The playable as a clip playable: a null or invalid playable gives the null one, a valid
    // playable of another kind throws InvalidOperationError.
    explicit AnimationClipPlayable(Playable playable);
    // A playable without inputs over clip; a null clip is an ArgumentError.
    static AnimationClipPlayable Create(PlayableGraph graph, std::shared_ptr<AnimationClip> clip);

    const std::shared_ptr<AnimationClip>& GetAnimationClip() const;
    bool GetApplyFootIK() const;
    void SetApplyFootIK(bool value);
    bool GetApplyPlayableIK() const;
    void SetApplyPlayableIK(bool value);
};

} // namespace engine
