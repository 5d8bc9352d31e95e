#pragma once
// Playable graphs: a named set of playables (playable.h) wired input to output, and the outputs
// that pull on them (animation_playable_output.h). A PlayableGraph is a small copyable handle;
// every operation of a handle that is not valid throws engine::InvalidOperationError, except
// IsValid.
//
// Evaluating a graph with a step dt:
//   1. the playables each output reaches are listed parent first from the output's source (depth
//      first, inputs in port order; each playable once, for the first output that reaches it, in
//      the order the outputs were made); playables no output reaches are not evaluated;
//   2. while the graph plays, each listed playable not yet started runs OnGraphStart;
//   3. each listed playable that plays moves its local time by dt x its speed (the previous time
//      takes the old value), and is marked done when a finite duration is reached;
//   4. PrepareFrame(dt) runs for each listed playable in list order;
//   5. ProcessFrame(the output's user data) runs for each listed playable in the same order.
// A playable destroyed or made during an evaluation is skipped by the rest of it. A playing graph
// in game-time mode is evaluated once per frame by the player, after the routines and before the
// late callbacks, with the frame's scaled time step; a manual graph runs only through Evaluate.
// Graphs live until they are destroyed (or the process state is reset). Main thread only.

#include <cstdint>
#include <string>

#include "platform/anim/playable.h"

namespace engine {

// What moves a playing graph.
enum class DirectorUpdateMode {
    GameTime, // the player's frames, with the game time step
    Manual,   // only Evaluate
};

class PlayableGraph {
public:
    // Not a graph.
    PlayableGraph() = default;
    // A new stopped graph in game-time mode.
    static PlayableGraph Create(std::string name = {});

    bool IsValid() const;
    // Stops the graph if it plays (OnGraphStop), destroys every playable (OnPlayableDestroy, in
    // the order they were made) and every output; every handle into the graph becomes invalid.
    void Destroy();

    const std::string& GetName() const;
    DirectorUpdateMode GetTimeUpdateMode() const;
    void SetTimeUpdateMode(DirectorUpdateMode mode);

    // Playing graphs in game-time mode are evaluated every frame. Stop runs OnGraphStop for the
    // playables that started.
    void Play();
    void Stop();
    bool IsPlaying() const;

    // Evaluates the graph once (see the file comment), whether it plays or not. A negative or
    // non-finite step counts as 0; evaluating a graph from its own evaluation is an
    // InvalidOperationError.
    void Evaluate(float deltaTime = 0.0f);

    // Connects output sourceOutputPort (only 0 exists) of source to input destinationInputPort
    // of destination; the input keeps its weight. Throws ArgumentError for ports out of range or
    // playables of another graph, InvalidOperationError when the input or the source's output is
    // already connected or the connection would close a cycle.
    void Connect(Playable source, int sourceOutputPort, Playable destination, int destinationInputPort);
    // Empties an input (nothing when it is empty); its weight stays.
    void Disconnect(Playable destination, int inputPort);
    // Destroys playable and everything connected below it, parents first.
    void DestroySubgraph(Playable playable);

    int GetPlayableCount() const;
    // Playables whose output is not connected, in the order they were made.
    int GetRootPlayableCount() const;
    Playable GetRootPlayable(int index) const;

    friend bool operator==(const PlayableGraph&, const PlayableGraph&) = default;

private:
    friend struct detail::GraphAccess;

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace engine
