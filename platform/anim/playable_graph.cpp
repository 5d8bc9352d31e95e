/*
 * Stores the process's playable graphs in a slot table and runs them. A handle carries slot
 * indices and generations, and destroying a graph or node raises its generation, so old handles
 * stop matching even when the slot is reused. An evaluation lists the nodes reached from the
 * outputs, starts them if the graph plays, moves their times, then runs PrepareFrame and
 * ProcessFrame over the same list. Behaviour callbacks may change or destroy what is being walked,
 * so the code keeps references that it looks up again and holds the graph's state while they run.
 */
#include "platform/anim/playable_graph.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "platform/anim/playable_graph_state.h"
#include "platform/anim/script_playable.h"
#include "platform/engine/errors.h"
#include "platform/engine/frame_hooks.h"
#include "platform/engine/log.h"
#include "platform/engine/process_state.h"

namespace engine {
namespace detail {
namespace {

// The state is null while the slot is free. The generation starts at 1, so a default handle, whose
// generation is 0, matches no slot.
struct GraphSlot {
    std::shared_ptr<GraphState> state;
    std::uint32_t generation = 1; // bumped when the graph is destroyed
};

// Every graph of the process.
struct GraphTable {
    // Indexed by the slot number in handles. Entries are reused but not removed, so those numbers
    // stay in range.
    std::vector<GraphSlot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> live; // slots of live graphs, oldest first: the frame's order
    std::vector<PlayableGraph> frameScratch;
};

// Built on first use, so the table is ready even for a graph made during static initialisation of
// another source file.
GraphTable& Table() {
    static GraphTable table;
    return table;
}

[[noreturn]] void ThrowInvalid(const char* what) {
    throw InvalidOperationError(std::string("The ") + what + " is not valid");
}

void StopGraph(GraphState& graph) {
    if (!graph.playing) {
        return;
    }
    // Cleared before the callbacks, so a Stop called from OnGraphStop returns at once.
    graph.playing = false;
    // Collected up front because OnGraphStop may add or destroy nodes, which changes
    // creationOrder. Each reference is looked up again below, so a node destroyed by an earlier
    // callback is passed over.
    std::vector<NodeRef> started;
    for (std::uint32_t index : graph.creationOrder) {
        if (graph.nodes[index].graphStarted) {
            started.push_back(graph.RefOf(index));
        }
    }
    for (NodeRef ref : started) {
        if (PlayableNode* node = graph.Find(ref); node != nullptr && node->graphStarted) {
            node->graphStarted = false;
            CallBehaviour(graph, ref, "OnGraphStop",
                          [](PlayableBehaviour& b, Playable self) { b.OnGraphStop(self); });
        }
    }
}

// Runs OnPlayableDestroy, cuts the node's connections and frees its slot.
void DestroyNode(GraphState& graph, NodeRef ref) {
    PlayableNode* node = graph.Find(ref);
    if (node == nullptr || node->destroying) {
        return;
    }
    // Turns away a nested destruction of the same node from its own OnPlayableDestroy, so its slot
    // cannot be freed twice.
    node->destroying = true;
    CallBehaviour(graph, ref, "OnPlayableDestroy",
                  [](PlayableBehaviour& b, Playable self) { b.OnPlayableDestroy(self); });
    // Looked up again, as the callback may have added nodes to the graph's storage. The
    // connections are read only from here on, so changes the callback made to them count.
    node = graph.Find(ref);
    if (PlayableNode* parent = graph.Find(node->parent)) {
        for (PlayableInputSlot& input : parent->inputs) {
            if (input.source == ref) {
                input.source = {};
            }
        }
    }
    // The nodes on the inputs are not destroyed here; without a parent they become roots and can
    // be connected again.
    for (const PlayableInputSlot& input : node->inputs) {
        if (PlayableNode* child = graph.Find(input.source)) {
            child->parent = {};
        }
    }
    for (OutputState& output : graph.outputs) {
        if (output.source == ref) {
            output.source = {};
        }
    }
    // While busy is above 0 the graveyard takes over the shared pointer, so releasing the node
    // does not drop that reference to the behaviour.
    if (graph.busy > 0) {
        graph.graveyard.push_back(std::move(node->behaviour));
    }
    node->behaviour.reset();
    node->inputs.clear();
    node->parent = {};
    node->alive = false;
    node->destroying = false;
    // Makes handles and references to this node stale before its slot can be reused: after a node
    // with generation 4 is destroyed, the next one in the slot has 5.
    ++node->generation;
    graph.freeNodes.push_back(ref.index);
    std::erase(graph.creationOrder, ref.index);
}

// Lists the playables the outputs reach, parents first (step 1 of an evaluation).
void ListReached(GraphState& graph) {
    graph.order.clear();
    // A fresh serial marks visited nodes without a pass to reset old marks. A node that two
    // outputs reach is listed once, under the lower output index, and so receives that output's
    // user data.
    const std::uint64_t serial = ++graph.evaluationSerial;
    for (std::uint32_t o = 0; o < graph.outputs.size(); ++o) {
        graph.stack.clear();
        graph.stack.push_back(graph.outputs[o].source);
        while (!graph.stack.empty()) {
            const NodeRef ref = graph.stack.back();
            graph.stack.pop_back();
            PlayableNode* node = graph.Find(ref);
            if (node == nullptr || node->visited == serial) {
                continue;
            }
            node->visited = serial;
            graph.order.push_back({ref, o});
            // Reversed, so that input 0 is taken first.
            for (auto input = node->inputs.rbegin(); input != node->inputs.rend(); ++input) {
                // With inputs A and B, B is pushed first and A popped first, so A's whole subtree
                // is listed before B.
                if (!input->source.IsNone()) {
                    graph.stack.push_back(input->source);
                }
            }
        }
    }
}

void EvaluateGraph(GraphState& graph, float dt) {
    // The order and stack lists are shared by all evaluations of a graph, so an Evaluate from one
    // of its own callbacks must be refused: it would rebuild the list being walked.
    if (graph.evaluating) {
        throw InvalidOperationError("PlayableGraph.Evaluate: the graph \"" + graph.name +
                                    "\" is being evaluated already");
    }
    // The comparison is negated so that NaN, for which >= is false, is caught along with negative
    // steps.
    if (!(dt >= 0.0f) || !std::isfinite(dt)) {
        Log::Warning("PlayableGraph.Evaluate: a negative or non-finite step counts as 0");
        dt = 0.0f;
    }
    // Declared before done and so released after it: the Done destructor still writes to the
    // graph's state, even when a callback has destroyed the graph.
    const std::shared_ptr<GraphState> hold = GraphAccess::Hold(graph);
    graph.evaluating = true;
    struct Done {
        GraphState& graph;
        ~Done() { graph.evaluating = false; }
    } done{graph};

    ListReached(graph);
    // Indexed loops: callbacks may add playables (which are not listed) or destroy some (skipped).
    if (graph.playing) {
        for (std::size_t i = 0; i < graph.order.size() && !graph.destroyed; ++i) {
            PlayableNode* node = graph.Find(graph.order[i].node);
            if (node != nullptr && !node->graphStarted && graph.playing) {
                // Set before the call, so that stopping the graph from inside OnGraphStart still
                // sends this node its OnGraphStop.
                node->graphStarted = true;
                CallBehaviour(graph, graph.order[i].node, "OnGraphStart",
                              [](PlayableBehaviour& b, Playable self) { b.OnGraphStart(self); });
            }
        }
    }
    for (const EvaluationEntry& entry : graph.order) {
        PlayableNode* node = graph.Find(entry.node);
        if (node == nullptr || node->playState != PlayState::Playing) {
            continue;
        }
        // With dt 0.5 and speed 2, a node at time 1 gets previous time 1 and time 2, and is done
        // if its duration is 2. The time is not clamped to the duration, and a negative speed
        // moves it backwards without clearing the flag. No callback runs in this loop, so every
        // listed time is settled before the first PrepareFrame.
        node->previousTime = node->time;
        node->time += static_cast<double>(dt) * node->speed;
        if (std::isfinite(node->duration) && node->time >= node->duration) {
            node->done = true;
        }
    }
    // This loop does not look at the play state; pausing a playable only holds its time still in
    // the loop above.
    for (std::size_t i = 0; i < graph.order.size() && !graph.destroyed; ++i) {
        CallBehaviour(graph, graph.order[i].node, "PrepareFrame",
                      [dt](PlayableBehaviour& b, Playable self) { b.PrepareFrame(self, dt); });
    }
    for (std::size_t i = 0; i < graph.order.size() && !graph.destroyed; ++i) {
        const EvaluationEntry entry = graph.order[i];
        // Fetched anew for each node, so user data changed by an earlier callback is seen by the
        // nodes after it.
        Object* playerData =
            entry.output < graph.outputs.size() ? graph.outputs[entry.output].userData.Get() : nullptr;
        CallBehaviour(graph, entry.node, "ProcessFrame", [playerData](PlayableBehaviour& b, Playable self) {
            b.ProcessFrame(self, playerData);
        });
    }
}

void DestroyGraph(const PlayableGraph& handle) {
    GraphState& graph = GraphAccess::Graph(handle);
    // A behaviour may ask for the destruction again during teardown, while the handle is still
    // valid; that call does nothing.
    if (graph.destroying) {
        return;
    }
    const std::shared_ptr<GraphState> hold = GraphAccess::Hold(graph);
    graph.destroying = true;
    // Stopped while the nodes still exist, so that started ones get OnGraphStop before their
    // OnPlayableDestroy.
    StopGraph(graph);
    // A snapshot: a node whose destruction is on the stack (it destroyed the graph) stays listed
    // until that destruction ends. No node can be made meanwhile.
    std::vector<NodeRef> nodes;
    for (std::uint32_t index : graph.creationOrder) {
        nodes.push_back(graph.RefOf(index));
    }
    for (NodeRef ref : nodes) {
        DestroyNode(graph, ref);
    }
    graph.outputs.clear();
    // Ends the callback loops of an evaluation further up the stack.
    graph.destroyed = true;
    GraphTable& table = Table();
    GraphSlot& slot = table.slots[graph.slot];
    // From here on, handles to the graph, its playables and its outputs are stale. The state
    // itself lives at least until hold goes.
    ++slot.generation;
    slot.state.reset();
    table.freeSlots.push_back(graph.slot);
    std::erase(table.live, graph.slot);
}

// The player's frame: every playing graph in game-time mode, oldest first. Graphs made during the
// pass wait for the next frame.
void UpdateGameTimeGraphs(float deltaTime) {
    GraphTable& table = Table();
    // Handles are stored rather than slots, because callbacks can destroy graphs and let new ones
    // reuse their slots during the pass.
    table.frameScratch.clear();
    for (std::uint32_t slot : table.live) {
        const GraphState& graph = *table.slots[slot].state;
        if (graph.playing && graph.mode == DirectorUpdateMode::GameTime) {
            table.frameScratch.push_back(GraphAccess::MakeGraph(graph));
        }
    }
    for (std::size_t i = 0; i < table.frameScratch.size(); ++i) {
        GraphState* graph = GraphAccess::FindGraph(table.frameScratch[i]);
        // Checked again because a callback of an earlier graph may have stopped this one or
        // changed its mode. A graph already being evaluated is skipped, as EvaluateGraph would
        // throw.
        if (graph != nullptr && graph->playing && graph->mode == DirectorUpdateMode::GameTime &&
            !graph->evaluating) {
            EvaluateGraph(*graph, deltaTime);
        }
    }
}

[[maybe_unused]] const bool kFrameHook = AddBeforeLateUpdateHook(&UpdateGameTimeGraphs);

} // namespace

// With 2 inputs, ports 0 and 1 pass and port 2 throws. The reference points into the node's
// inputs, so it must not be kept across a change of the input count.
PlayableInputSlot& InputAt(PlayableNode& node, int port) {
    if (port < 0 || port >= static_cast<int>(node.inputs.size())) {
        throw ArgumentError("Playable: input " + std::to_string(port) + " is outside 0 to " +
                            std::to_string(static_cast<int>(node.inputs.size()) - 1));
    }
    return node.inputs[static_cast<std::size_t>(port)];
}

Playable GraphAccess::MakePlayable(const GraphState& graph, NodeRef node) {
    Playable p;
    if (!node.IsNone()) {
        p.graphSlot_ = graph.slot;
        p.graphGeneration_ = graph.generation;
        p.node_ = node.index;
        p.nodeGeneration_ = node.generation;
    }
    return p;
}

PlayableGraph GraphAccess::MakeGraph(const GraphState& graph) {
    PlayableGraph g;
    g.slot_ = graph.slot;
    g.generation_ = graph.generation;
    return g;
}

AnimationPlayableOutput GraphAccess::MakeOutput(const GraphState& graph, std::uint32_t index) {
    AnimationPlayableOutput o;
    o.graphSlot_ = graph.slot;
    o.graphGeneration_ = graph.generation;
    o.index_ = index;
    return o;
}

// A graph in slot 3 with generation 1 leaves the slot at 2 when destroyed. The next graph there
// takes 2, and an old handle with 1 gets null rather than the new graph.
GraphState* GraphAccess::FindGraph(const PlayableGraph& graph) {
    GraphTable& table = Table();
    if (graph.slot_ >= table.slots.size() || table.slots[graph.slot_].generation != graph.generation_) {
        return nullptr;
    }
    return table.slots[graph.slot_].state.get();
}

GraphState* GraphAccess::FindGraph(const Playable& playable) {
    PlayableGraph graph;
    graph.slot_ = playable.graphSlot_;
    graph.generation_ = playable.graphGeneration_;
    return FindGraph(graph);
}

GraphState& GraphAccess::Graph(const PlayableGraph& graph) {
    GraphState* state = FindGraph(graph);
    if (state == nullptr) {
        ThrowInvalid("playable graph");
    }
    return *state;
}

// Checks the graph's generation first, then looks up the node. The graph argument may be null and
// is written only on success.
PlayableNode& GraphAccess::Node(const Playable& playable, GraphState** graph) {
    GraphState* state = FindGraph(playable);
    PlayableNode* node = state != nullptr ? state->Find(NodeOf(playable)) : nullptr;
    if (node == nullptr) {
        ThrowInvalid("playable");
    }
    if (graph != nullptr) {
        *graph = state;
    }
    return *node;
}

// An index is enough to name an output within its graph: outputs are cleared when the graph is
// destroyed, and the graph's generation changes with that.
OutputState* GraphAccess::FindOutput(const AnimationPlayableOutput& output, GraphState** graph) {
    PlayableGraph owner;
    owner.slot_ = output.graphSlot_;
    owner.generation_ = output.graphGeneration_;
    GraphState* state = FindGraph(owner);
    if (state == nullptr || output.index_ >= state->outputs.size()) {
        return nullptr;
    }
    if (graph != nullptr) {
        *graph = state;
    }
    return &state->outputs[output.index_];
}

OutputState& GraphAccess::Output(const AnimationPlayableOutput& output, GraphState** graph) {
    OutputState* state = FindOutput(output, graph);
    if (state == nullptr) {
        ThrowInvalid("playable output");
    }
    return *state;
}

// Callers keep the result while behaviours run, since DestroyGraph drops the table's own
// reference. It reads the slot, so it must be called while the graph still occupies it.
std::shared_ptr<GraphState> GraphAccess::Hold(const GraphState& graph) {
    return Table().slots[graph.slot].state;
}

Playable GraphAccess::AddNode(const PlayableGraph& handle, PlayableKind kind,
                              std::shared_ptr<PlayableBehaviour> behaviour, int inputCount) {
    GraphState& graph = Graph(handle);
    // A node made during teardown could miss the snapshot that DestroyGraph works through, and
    // would then be left undestroyed.
    if (graph.destroying) {
        throw InvalidOperationError("Playable: the graph \"" + graph.name + "\" is being destroyed");
    }
    if (!behaviour) {
        throw ArgumentError("Playable: the behaviour must not be null");
    }
    if (inputCount < 0) {
        throw ArgumentError("Playable: the input count must not be negative");
    }
    std::uint32_t index;
    // The checks above come before a slot is taken, so a refused call leaves the graph unchanged.
    if (!graph.freeNodes.empty()) {
        index = graph.freeNodes.back();
        graph.freeNodes.pop_back();
    } else {
        index = static_cast<std::uint32_t>(graph.nodes.size());
        graph.nodes.emplace_back();
    }
    PlayableNode& node = graph.nodes[index];
    // The reset clears what the slot's last node left behind, but the generation must survive it,
    // or handles to that earlier node could match again.
    const std::uint32_t generation = node.generation;
    node = PlayableNode{};
    node.generation = generation;
    node.alive = true;
    node.kind = kind;
    node.behaviour = std::move(behaviour);
    node.inputs.resize(static_cast<std::size_t>(inputCount));
    graph.creationOrder.push_back(index);
    const NodeRef ref = graph.RefOf(index);
    if (kind == PlayableKind::Script) {
        const std::shared_ptr<GraphState> hold = Hold(graph);
        CallBehaviour(graph, ref, "OnPlayableCreate",
                      [](PlayableBehaviour& b, Playable self) { b.OnPlayableCreate(self); });
    }
    return MakePlayable(graph, ref);
}

Playable CreateScriptPlayable(PlayableGraph graph, std::shared_ptr<PlayableBehaviour> behaviour,
                              int inputCount) {
    return GraphAccess::AddNode(graph, PlayableKind::Script, std::move(behaviour), inputCount);
}

void ThrowNotBehaviourOf(const std::type_info& type) {
    throw InvalidOperationError("The playable is not a script playable over " +
                                std::string(ShortTypeName(type)));
}

} // namespace detail

using detail::GraphAccess;
using detail::GraphState;
using detail::NodeRef;
using detail::PlayableNode;

PlayableGraph PlayableGraph::Create(std::string name) {
    detail::GraphTable& table = detail::Table();
    std::uint32_t slot;
    if (!table.freeSlots.empty()) {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    auto state = std::make_shared<GraphState>();
    state->slot = slot;
    // Handles are built from the state's copy, so it must equal the slot's value for FindGraph to
    // accept them.
    state->generation = table.slots[slot].generation;
    state->name = std::move(name);
    table.slots[slot].state = state;
    table.live.push_back(slot);
    return GraphAccess::MakeGraph(*state);
}

bool PlayableGraph::IsValid() const {
    return GraphAccess::FindGraph(*this) != nullptr;
}

void PlayableGraph::Destroy() {
    detail::DestroyGraph(*this);
}

const std::string& PlayableGraph::GetName() const {
    return GraphAccess::Graph(*this).name;
}

DirectorUpdateMode PlayableGraph::GetTimeUpdateMode() const {
    return GraphAccess::Graph(*this).mode;
}

void PlayableGraph::SetTimeUpdateMode(DirectorUpdateMode mode) {
    GraphAccess::Graph(*this).mode = mode;
}

// Only sets the flag: OnGraphStart runs in the next evaluation, for the nodes that evaluation
// reaches.
void PlayableGraph::Play() {
    GraphAccess::Graph(*this).playing = true;
}

void PlayableGraph::Stop() {
    GraphState& graph = GraphAccess::Graph(*this);
    const std::shared_ptr<GraphState> hold = GraphAccess::Hold(graph);
    detail::StopGraph(graph);
}

bool PlayableGraph::IsPlaying() const {
    return GraphAccess::Graph(*this).playing;
}

// Also works on a graph that is not playing: times move and the frame callbacks run, but
// OnGraphStart waits until the graph plays.
void PlayableGraph::Evaluate(float deltaTime) {
    detail::EvaluateGraph(GraphAccess::Graph(*this), deltaTime);
}

void PlayableGraph::Connect(Playable source, int sourceOutputPort, Playable destination,
                            int destinationInputPort) {
    GraphState& graph = GraphAccess::Graph(*this);
    GraphState* sourceGraph = nullptr;
    GraphState* destinationGraph = nullptr;
    PlayableNode& from = GraphAccess::Node(source, &sourceGraph);
    PlayableNode& to = GraphAccess::Node(destination, &destinationGraph);
    if (sourceGraph != &graph || destinationGraph != &graph) {
        throw ArgumentError("PlayableGraph.Connect: both playables must belong to the graph");
    }
    if (sourceOutputPort != 0) {
        throw ArgumentError("PlayableGraph.Connect: a playable has only output 0");
    }
    detail::PlayableInputSlot& input = detail::InputAt(to, destinationInputPort);
    if (!input.source.IsNone()) {
        throw InvalidOperationError("PlayableGraph.Connect: input " + std::to_string(destinationInputPort) +
                                    " is connected already");
    }
    // One parent per node keeps the graph a set of trees, so the walks here and in DestroySubgraph
    // need no visited marks.
    if (!from.parent.IsNone()) {
        throw InvalidOperationError("PlayableGraph.Connect: the source's output is connected already");
    }
    // A cycle would close when the destination is the source or lies below it.
    const NodeRef sourceRef = GraphAccess::NodeOf(source);
    const NodeRef destinationRef = GraphAccess::NodeOf(destination);
    // If B is already an input of A, connecting A into B starts at A, reaches B and throws.
    // Starting with the source itself also catches a node connected to itself.
    std::vector<NodeRef> below{sourceRef};
    while (!below.empty()) {
        const NodeRef ref = below.back();
        below.pop_back();
        if (ref == destinationRef) {
            throw InvalidOperationError("PlayableGraph.Connect: the connection would close a cycle");
        }
        for (const detail::PlayableInputSlot& in : graph.Find(ref)->inputs) {
            if (!in.source.IsNone()) {
                below.push_back(in.source);
            }
        }
    }
    // Both ends are written together, after every check, so a refused connection changes nothing.
    // DestroyNode relies on the two ends agreeing to find the links it must cut.
    input.source = sourceRef;
    from.parent = destinationRef;
}

void PlayableGraph::Disconnect(Playable destination, int inputPort) {
    GraphState* owner = nullptr;
    PlayableNode& to = GraphAccess::Node(destination, &owner);
    if (owner != &GraphAccess::Graph(*this)) {
        throw ArgumentError("PlayableGraph.Disconnect: the playable must belong to the graph");
    }
    detail::PlayableInputSlot& input = detail::InputAt(to, inputPort);
    if (PlayableNode* from = owner->Find(input.source)) {
        from->parent = {};
    }
    input.source = {};
}

void PlayableGraph::DestroySubgraph(Playable playable) {
    GraphState* owner = nullptr;
    GraphAccess::Node(playable, &owner);
    if (owner != &GraphAccess::Graph(*this)) {
        throw ArgumentError("PlayableGraph.DestroySubgraph: the playable must belong to the graph");
    }
    const std::shared_ptr<GraphState> hold = GraphAccess::Hold(*owner);
    // The whole subtree is listed before anything is destroyed, because destroying a node cuts the
    // links the walk follows. No callback runs during the walk, so the listed nodes stay alive
    // through it.
    std::vector<NodeRef> subgraph;
    std::vector<NodeRef> stack{GraphAccess::NodeOf(playable)};
    while (!stack.empty()) {
        const NodeRef ref = stack.back();
        stack.pop_back();
        subgraph.push_back(ref);
        const auto& inputs = owner->Find(ref)->inputs;
        for (auto input = inputs.rbegin(); input != inputs.rend(); ++input) {
            if (!input->source.IsNone()) {
                stack.push_back(input->source);
            }
        }
    }
    // The given playable goes first, then the nodes below it. DestroyNode ignores a reference
    // whose node a callback has already destroyed.
    for (NodeRef ref : subgraph) {
        detail::DestroyNode(*owner, ref);
    }
}

// A node still counts during its own OnPlayableDestroy, since DestroyNode takes it out of
// creationOrder at the end.
int PlayableGraph::GetPlayableCount() const {
    return static_cast<int>(GraphAccess::Graph(*this).creationOrder.size());
}

// A root is any node without a parent, whether or not an output uses it.
int PlayableGraph::GetRootPlayableCount() const {
    const GraphState& graph = GraphAccess::Graph(*this);
    return static_cast<int>(std::count_if(graph.creationOrder.begin(), graph.creationOrder.end(),
                                          [&](std::uint32_t i) { return graph.nodes[i].parent.IsNone(); }));
}

Playable PlayableGraph::GetRootPlayable(int index) const {
    const GraphState& graph = GraphAccess::Graph(*this);
    int seen = 0;
    for (std::uint32_t i : graph.creationOrder) {
        // The increment runs only for roots, because && skips it for other nodes. With index 1,
        // the first root compares 0 and the second compares 1 and is returned. A negative index
        // matches none and ends in the throw.
        if (graph.nodes[i].parent.IsNone() && seen++ == index) {
            return GraphAccess::MakePlayable(graph, graph.RefOf(i));
        }
    }
    throw ArgumentError("PlayableGraph.GetRootPlayable: index " + std::to_string(index) +
                        " is outside 0 to " + std::to_string(seen - 1));
}

// Destroys every graph left, as the end of the process would.
NIB_PROCESS_RESET(ResetStage::Objects, [] {
    detail::GraphTable& table = detail::Table();
    // Collected first because destroying a graph edits the live list. Each handle is checked again
    // below, in case a callback of an earlier graph destroyed that one too.
    std::vector<PlayableGraph> graphs;
    for (std::uint32_t slot : table.live) {
        graphs.push_back(GraphAccess::MakeGraph(*table.slots[slot].state));
    }
    for (const PlayableGraph& graph : graphs) {
        if (graph.IsValid()) {
            detail::DestroyGraph(graph);
        }
    }
})

} // namespace engine
