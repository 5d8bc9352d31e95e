#pragma once
// Playables: the nodes of a playable graph (playable_graph.h). A Playable is a small copyable
// handle; it stays valid until its node or its graph is destroyed, and Playable::Null() never is.
// Every operation of a handle that is not valid throws engine::InvalidOperationError, except
// IsValid and GetBehaviour.
//
// A playable has inputs (ports numbered from 0, each empty or connected to the single output of
// another playable of the same graph, with a weight), a local time that moves while it plays, a
// speed, a duration (unbounded by default) and a done flag that is set when a finite duration is
// reached. Main thread only.

#include <cstdint>

namespace engine {

class PlayableBehaviour;
class PlayableGraph;

namespace detail {
struct GraphAccess;
}

// Whether a playable's local time moves when its graph is evaluated.
enum class PlayState { Paused, Playing };

class Playable {
public:
    // The null playable.
    Playable() = default;
    static Playable Null() { return {}; }

    // The node still exists.
    bool IsValid() const;
    PlayableGraph GetGraph() const;

    int GetInputCount() const;
    // Grows with empty inputs of weight 0; shrinking disconnects the inputs cut off. Throws
    // ArgumentError for a negative count.
    void SetInputCount(int count);
    // The playable connected to an input, or the null playable when the input is empty. An index
    // outside 0 to count - 1 is an ArgumentError (also for the weights).
    Playable GetInput(int inputPort) const;
    float GetInputWeight(int inputPort) const;
    void SetInputWeight(int inputPort, float weight);

    // Local time in seconds. SetTime moves the previous time to the old time (so setting the same
    // time twice leaves no difference between them); it does not change the done flag.
    double GetTime() const;
    void SetTime(double time);
    double GetPreviousTime() const;
    // Factor of the evaluation step by which the local time moves; 1 by default.
    double GetSpeed() const;
    void SetSpeed(double speed);
    // Infinity (unbounded) by default.
    double GetDuration() const;
    void SetDuration(double duration);
    // Set by an evaluation that moves the time to or past a finite duration; settable.
    bool IsDone() const;
    void SetDone(bool done);

    // Playing by default. A change runs OnBehaviourPlay or OnBehaviourPause.
    PlayState GetPlayState() const;
    void Play();
    void Pause();

    // The behaviour of a script playable when it is a T, else null (also for a handle that is
    // not valid, and for the engine's own playables).
    template <class T> T* GetBehaviour() const { return dynamic_cast<T*>(ScriptBehaviour()); }

    // Same node (or both null).
    friend bool operator==(const Playable&, const Playable&) = default;

private:
    friend struct detail::GraphAccess;

    PlayableBehaviour* ScriptBehaviour() const;

    std::uint32_t graphSlot_ = 0;
    std::uint32_t graphGeneration_ = 0;
    std::uint32_t node_ = 0;
    std::uint32_t nodeGeneration_ = 0;
};

} // namespace engine
