/*
 * Manages the outputs of a playable graph, which are entries in the graph state's list. Create
 * appends an entry and returns a handle made from its index. Name, target, source and user data
 * live in the entry, so the accessors find it through the handle first.
 */
#include "platform/anim/animation_playable_output.h"

#include <utility>

#include "platform/anim/playable_graph_state.h"
#include "platform/engine/errors.h"

namespace engine {

using detail::GraphAccess;
using detail::GraphState;

AnimationPlayableOutput AnimationPlayableOutput::Create(PlayableGraph graph, std::string name,
                                                        Animator* target) {
    GraphState& state = GraphAccess::Graph(graph);
    if (state.destroying) {
        throw InvalidOperationError("AnimationPlayableOutput: the graph \"" + state.name +
                                    "\" is being destroyed");
    }
    state.outputs.push_back({std::move(name), Ref<Animator>(target), {}, {}});
    // The index is taken after the append: the third output gets index 2.
    return GraphAccess::MakeOutput(state, static_cast<std::uint32_t>(state.outputs.size() - 1));
}

bool AnimationPlayableOutput::IsValid() const {
    return GraphAccess::FindOutput(*this) != nullptr;
}

const std::string& AnimationPlayableOutput::GetName() const {
    return GraphAccess::Output(*this).name;
}

Animator* AnimationPlayableOutput::GetTarget() const {
    return GraphAccess::Output(*this).target.Get();
}

void AnimationPlayableOutput::SetTarget(Animator* target) {
    GraphAccess::Output(*this).target = Ref<Animator>(target);
}

Playable AnimationPlayableOutput::GetSourcePlayable() const {
    GraphState* graph = nullptr;
    detail::OutputState& output = GraphAccess::Output(*this, &graph);
    // The stored source may name a node that has gone since it was set. Looking it up again gives
    // the caller a null playable in that case.
    return graph->Find(output.source) != nullptr ? GraphAccess::MakePlayable(*graph, output.source)
                                                 : Playable{};
}

void AnimationPlayableOutput::SetSourcePlayable(Playable source) {
    GraphState* graph = nullptr;
    detail::OutputState& output = GraphAccess::Output(*this, &graph);
    // An invalid source disconnects the output instead of throwing.
    if (!source.IsValid()) {
        output.source = {};
        return;
    }
    // The entry stores just the node's reference, which is later looked up in this graph, so a
    // node of another graph could not be found through it.
    if (GraphAccess::FindGraph(source) != graph) {
        throw ArgumentError("AnimationPlayableOutput: the source must belong to the output's graph");
    }
    output.source = GraphAccess::NodeOf(source);
}

Object* AnimationPlayableOutput::GetUserData() const {
    return GraphAccess::Output(*this).userData.Get();
}

void AnimationPlayableOutput::SetUserData(Object* userData) {
    GraphAccess::Output(*this).userData = Ref<Object>(userData);
}

} // namespace engine
