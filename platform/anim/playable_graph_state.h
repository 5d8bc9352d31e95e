#pragma once
// Inside the playable graphs: what the handles of playable.h, playable_graph.h and
// animation_playable_output.h point at. Only the sources of this folder include it.
//
// Graphs sit in a process-wide table of slots; a graph handle is (slot, generation) and stays
// valid while the slot's generation is the same. Nodes sit in their graph's slots the same way.
// Destroyed behaviours whose callbacks may still be on the stack wait in the graph's graveyard
// until no callback of the graph runs.

#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/anim/animation_mixer_playable.h"
#include "platform/anim/animation_playable_output.h"
#include "platform/anim/animator.h"
#include "platform/anim/playable.h"
#include "platform/anim/playable_behaviour.h"
#include "platform/anim/playable_graph.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace engine::detail {

enum class PlayableKind : std::uint8_t { Script, AnimationClip, AnimationMixer };

// A node slot and the generation it had when the reference was taken; generation 0 is none.
struct NodeRef {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsNone() const { return generation == 0; }
    friend bool operator==(const NodeRef&, const NodeRef&) = default;
};

struct PlayableInputSlot {
    NodeRef source;
    float weight = 0.0f;
};

struct PlayableNode {
    std::uint32_t generation = 1; // bumped when the slot is freed
    bool alive = false;
    bool destroying = false;
    bool graphStarted = false;
    PlayableKind kind = PlayableKind::Script;
    PlayState playState = PlayState::Playing;
    std::shared_ptr<PlayableBehaviour> behaviour;
    std::vector<PlayableInputSlot> inputs;
    NodeRef parent; // the playable this one's output is connected to
    double time = 0.0;
    double previousTime = 0.0;
    double speed = 1.0;
    double duration = std::numeric_limits<double>::infinity();
    bool done = false;
    std::uint64_t visited = 0; // serial of the last evaluation that listed it
};

struct OutputState {
    std::string name;
    Ref<Animator> target;
    NodeRef source;
    Ref<Object> userData;
};

// One playable listed by an evaluation, with the output that reached it.
struct EvaluationEntry {
    NodeRef node;
    std::uint32_t output = 0;
};

struct GraphState {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    std::string name;
    DirectorUpdateMode mode = DirectorUpdateMode::GameTime;
    bool playing = false;
    bool destroying = false;
    bool destroyed = false;
    bool evaluating = false;
    std::vector<PlayableNode> nodes;
    std::vector<std::uint32_t> freeNodes;
    std::vector<std::uint32_t> creationOrder; // live node slots, oldest first
    std::vector<OutputState> outputs;
    int busy = 0; // callbacks of this graph on the stack
    std::vector<std::shared_ptr<PlayableBehaviour>> graveyard;
    std::uint64_t evaluationSerial = 0;
    std::vector<EvaluationEntry> order; // reused by every evaluation
    std::vector<NodeRef> stack;

    PlayableNode* Find(NodeRef ref) {
        if (ref.generation == 0 || ref.index >= nodes.size()) {
            return nullptr;
        }
        PlayableNode& node = nodes[ref.index];
        return node.alive && node.generation == ref.generation ? &node : nullptr;
    }
    NodeRef RefOf(std::uint32_t index) const { return {index, nodes[index].generation}; }
};

// The engine's own playables keep their data in a behaviour of their own kind.
struct ClipPlayableData final : PlayableBehaviour {
    std::shared_ptr<AnimationClip> clip;
    bool applyFootIK = true;
    bool applyPlayableIK = true;
};

struct MixerPlayableData final : PlayableBehaviour {
    std::vector<AnimationMixerInputRecord> inputs;
    int evaluations = 0;
    void ProcessFrame(Playable playable, Object* playerData) override;
};

// The input at port; a port outside 0 to count - 1 is an ArgumentError.
PlayableInputSlot& InputAt(PlayableNode& node, int port);

// Runs one callback of a node's behaviour, logging what escapes it as an exception entry. The
// behaviour outlives the call even when the callback destroys its node (the graveyard); the
// caller keeps the graph alive (GraphAccess::Hold).
template <class F> void CallBehaviour(GraphState& graph, NodeRef ref, const char* what, F&& callback);

// Builds handles and resolves them; resolving a handle that is not valid throws
// InvalidOperationError.
struct GraphAccess {
    static Playable MakePlayable(const GraphState& graph, NodeRef node);
    static PlayableGraph MakeGraph(const GraphState& graph);
    static AnimationPlayableOutput MakeOutput(const GraphState& graph, std::uint32_t index);

    static GraphState* FindGraph(const PlayableGraph& graph);
    static GraphState* FindGraph(const Playable& playable);
    static NodeRef NodeOf(const Playable& playable) { return {playable.node_, playable.nodeGeneration_}; }

    static GraphState& Graph(const PlayableGraph& graph);
    // The playable's node and its graph.
    static PlayableNode& Node(const Playable& playable, GraphState** graph = nullptr);
    static OutputState* FindOutput(const AnimationPlayableOutput& output, GraphState** graph = nullptr);
    static OutputState& Output(const AnimationPlayableOutput& output, GraphState** graph = nullptr);
    // The graph kept alive for the length of an operation that runs callbacks.
    static std::shared_ptr<GraphState> Hold(const GraphState& graph);

    // Adds a node of kind over behaviour; runs OnPlayableCreate for script playables.
    static Playable AddNode(const PlayableGraph& graph, PlayableKind kind,
                            std::shared_ptr<PlayableBehaviour> behaviour, int inputCount);
    // The data behaviour of an engine playable of kind, or null.
    template <class Data> static Data* DataOf(const Playable& playable, PlayableKind kind) {
        GraphState* graph = FindGraph(playable);
        PlayableNode* node = graph != nullptr ? graph->Find(NodeOf(playable)) : nullptr;
        return node != nullptr && node->kind == kind ? static_cast<Data*>(node->behaviour.get()) : nullptr;
    }
};

template <class F> void CallBehaviour(GraphState& graph, NodeRef ref, const char* what, F&& callback) {
    PlayableNode* node = graph.Find(ref);
    if (node == nullptr || !node->behaviour) {
        return;
    }
    PlayableBehaviour& behaviour = *node->behaviour;
    const Playable self = GraphAccess::MakePlayable(graph, ref);
    ++graph.busy;
    try {
        callback(behaviour, self);
    } catch (const std::exception& e) {
        Log::Exception(e.what(), std::string(ShortTypeName(typeid(behaviour))) + "." + what);
    } catch (...) {
        Log::Exception("unknown exception", std::string(ShortTypeName(typeid(behaviour))) + "." + what);
    }
    if (--graph.busy == 0) {
        graph.graveyard.clear();
    }
}

} // namespace engine::detail
