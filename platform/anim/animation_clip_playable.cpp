/*
 * Gives typed access to a graph node that plays one animation clip. Create puts the clip into a
 * new node without inputs, and the converting constructor checks the kind of an existing node. The
 * clip and the two IK flags live in the node's data, not in the handle, so the accessors look the
 * node up first and throw when the handle is no longer valid.
 */
#include "platform/anim/animation_clip_playable.h"

#include <utility>

#include "platform/anim/animation_clip.h"
#include "platform/anim/playable_graph_state.h"
#include "platform/engine/errors.h"

namespace engine {

using detail::ClipPlayableData;
using detail::GraphAccess;
using detail::PlayableKind;

namespace {

ClipPlayableData& Data(const Playable& playable) {
    GraphAccess::Node(playable); // throws for a handle that is not valid
    // The dereference relies on the constructor having turned away valid playables of other kinds.
    return *GraphAccess::DataOf<ClipPlayableData>(playable, PlayableKind::AnimationClip);
}

} // namespace

AnimationClipPlayable::AnimationClipPlayable(Playable playable) : Playable(playable) {
    if (playable.IsValid() &&
        GraphAccess::DataOf<ClipPlayableData>(playable, PlayableKind::AnimationClip) == nullptr) {
        throw InvalidOperationError("The playable is not an animation clip playable");
    }
}

AnimationClipPlayable AnimationClipPlayable::Create(PlayableGraph graph,
                                                    std::shared_ptr<AnimationClip> clip) {
    // Checked before the node is added, so a failed call leaves the graph as it was.
    if (!clip) {
        throw ArgumentError("AnimationClipPlayable: the clip must not be null");
    }
    auto data = std::make_shared<ClipPlayableData>();
    data->clip = std::move(clip);
    return AnimationClipPlayable(
        GraphAccess::AddNode(graph, PlayableKind::AnimationClip, std::move(data), 0));
}

const std::shared_ptr<AnimationClip>& AnimationClipPlayable::GetAnimationClip() const {
    return Data(*this).clip;
}

bool AnimationClipPlayable::GetApplyFootIK() const {
    return Data(*this).applyFootIK;
}

void AnimationClipPlayable::SetApplyFootIK(bool value) {
    Data(*this).applyFootIK = value;
}

bool AnimationClipPlayable::GetApplyPlayableIK() const {
    return Data(*this).applyPlayableIK;
}

void AnimationClipPlayable::SetApplyPlayableIK(bool value) {
    Data(*this).applyPlayableIK = value;
}

} // namespace engine
