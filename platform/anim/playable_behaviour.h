#pragma once
// The behaviour of a script playable: game code derives from PlayableBehaviour, overrides the
// callbacks it needs and creates its playable with ScriptPlayable<T>::Create. Every callback
// receives the behaviour's own playable. An exception escaping a callback is logged as an
// exception entry ("<Type>.<Callback>") and the graph goes on.

namespace engine {

class Object;
class Playable;

class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;

    // Inside the playable's creation, once its inputs exist.
    virtual void OnPlayableCreate(Playable playable);
    // Before the playable goes, while it and its connections are still valid.
    virtual void OnPlayableDestroy(Playable playable);
    // Before the first frame of a playing graph, once per start of the graph.
    virtual void OnGraphStart(Playable playable);
    // When the graph stops (also before it is destroyed while playing), if it had started.
    virtual void OnGraphStop(Playable playable);
    // When the playable's own play state changes to playing or to paused.
    virtual void OnBehaviourPlay(Playable playable);
    virtual void OnBehaviourPause(Playable playable);
    // Each evaluation, parents before their inputs, after every local time has moved; deltaTime
    // is the evaluation's step (not multiplied by the playable's speed).
    virtual void PrepareFrame(Playable playable, float deltaTime);
    // Each evaluation after every PrepareFrame, in the same order; playerData is the user data of
    // the output the playable was reached from (null when it has none).
    virtual void ProcessFrame(Playable playable, Object* playerData);
};

} // namespace engine
