/*
 * Turns calls on a playable handle into reads and writes of its node. The handle holds only slot
 * indices and generations, so each call looks the node up again, and those that go through
 * GraphAccess::Node throw there, before changing anything, if the node is gone. Play and Pause
 * also call into the behaviour, which may destroy the node or the whole graph.
 */
#include "platform/anim/playable.h"

#include <memory>

#include "platform/anim/playable_graph_state.h"
#include "platform/engine/errors.h"

namespace engine {

using detail::GraphAccess;
using detail::GraphState;
using detail::PlayableNode;

bool Playable::IsValid() const {
    GraphState* graph = GraphAccess::FindGraph(*this);
    return graph != nullptr && graph->Find(GraphAccess::NodeOf(*this)) != nullptr;
}

PlayableGraph Playable::GetGraph() const {
    GraphState* graph = nullptr;
    GraphAccess::Node(*this, &graph);
    return GraphAccess::MakeGraph(*graph);
}

int Playable::GetInputCount() const {
    return static_cast<int>(GraphAccess::Node(*this).inputs.size());
}

void Playable::SetInputCount(int count) {
    GraphState* graph = nullptr;
    PlayableNode& node = GraphAccess::Node(*this, &graph);
    if (count < 0) {
        throw ArgumentError("Playable: the input count must not be negative");
    }
    // Runs only when shrinking: going from 3 inputs to 1 visits ports 1 and 2. Each source cut off
    // must lose its parent link, or Connect would still refuse it as connected.
    for (std::size_t i = static_cast<std::size_t>(count); i < node.inputs.size(); ++i) {
        if (PlayableNode* source = graph->Find(node.inputs[i].source)) {
            source->parent = {};
        }
    }
    node.inputs.resize(static_cast<std::size_t>(count));
}

Playable Playable::GetInput(int inputPort) const {
    GraphState* graph = nullptr;
    PlayableNode& node = GraphAccess::Node(*this, &graph);
    return GraphAccess::MakePlayable(*graph, detail::InputAt(node, inputPort).source);
}

float Playable::GetInputWeight(int inputPort) const {
    return detail::InputAt(GraphAccess::Node(*this), inputPort).weight;
}

void Playable::SetInputWeight(int inputPort, float weight) {
    detail::InputAt(GraphAccess::Node(*this), inputPort).weight = weight;
}

double Playable::GetTime() const {
    return GraphAccess::Node(*this).time;
}

// The old time is saved before it is overwritten: at time 1, SetTime(5) gives previous time 1 and
// time 5. If the playable is playing, the next evaluation that reaches it sets the previous time
// to 5 before adding its step.
void Playable::SetTime(double time) {
    PlayableNode& node = GraphAccess::Node(*this);
    node.previousTime = node.time;
    node.time = time;
}

double Playable::GetPreviousTime() const {
    return GraphAccess::Node(*this).previousTime;
}

double Playable::GetSpeed() const {
    return GraphAccess::Node(*this).speed;
}

void Playable::SetSpeed(double speed) {
    GraphAccess::Node(*this).speed = speed;
}

double Playable::GetDuration() const {
    return GraphAccess::Node(*this).duration;
}

void Playable::SetDuration(double duration) {
    GraphAccess::Node(*this).duration = duration;
}

bool Playable::IsDone() const {
    return GraphAccess::Node(*this).done;
}

// Clearing the flag does not move the time, so an evaluation that again leaves a playing node at
// or past its finite duration sets it once more.
void Playable::SetDone(bool done) {
    GraphAccess::Node(*this).done = done;
}

PlayState Playable::GetPlayState() const {
    return GraphAccess::Node(*this).playState;
}

void Playable::Play() {
    GraphState* graph = nullptr;
    PlayableNode& node = GraphAccess::Node(*this, &graph);
    if (node.playState == PlayState::Playing) {
        return;
    }
    // Set before the callback, so that a nested Play returns early and the behaviour sees the new
    // state.
    node.playState = PlayState::Playing;
    // Keeps the graph's state alive if the callback destroys the graph. The node reference must
    // not be used after the call.
    const std::shared_ptr<GraphState> hold = GraphAccess::Hold(*graph);
    detail::CallBehaviour(*graph, GraphAccess::NodeOf(*this), "OnBehaviourPlay",
                          [](PlayableBehaviour& b, Playable self) { b.OnBehaviourPlay(self); });
}

void Playable::Pause() {
    GraphState* graph = nullptr;
    PlayableNode& node = GraphAccess::Node(*this, &graph);
    if (node.playState == PlayState::Paused) {
        return;
    }
    node.playState = PlayState::Paused;
    const std::shared_ptr<GraphState> hold = GraphAccess::Hold(*graph);
    detail::CallBehaviour(*graph, GraphAccess::NodeOf(*this), "OnBehaviourPause",
                          [](PlayableBehaviour& b, Playable self) { b.OnBehaviourPause(self); });
}

// Gives null for a dead handle instead of throwing. The result is a plain pointer that does not
// keep the behaviour alive.
PlayableBehaviour* Playable::ScriptBehaviour() const {
    GraphState* graph = GraphAccess::FindGraph(*this);
    PlayableNode* node = graph != nullptr ? graph->Find(GraphAccess::NodeOf(*this)) : nullptr;
    return node != nullptr && node->kind == detail::PlayableKind::Script ? node->behaviour.get() : nullptr;
}

} // namespace engine
