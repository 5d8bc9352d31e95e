/*
 * Checks how a playable graph evaluates, times and tears down its playables, by letting recording
 * behaviours append their callbacks to one list and comparing that list with the expected
 * sequence. The fixture owns one graph and the list; Make adds a recording playable and Pull hangs
 * an output on it, without which an evaluation does not reach it. Tests join playables with
 * Connect, often clear the list to drop the creation events, then drive the graph with Evaluate,
 * or with Play and the stepped player. Behaviours keep a raw pointer to the list, so the graphs
 * must end before the fixture does.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/animation_playable_output.h"
#include "platform/anim/playable_graph.h"
#include "platform/anim/script_playable.h"
#include "platform/engine/component.h"
#include "platform/engine/errors.h"
#include "platform/engine/process_state.h"
#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::AnimationPlayableOutput;
using engine::DirectorUpdateMode;
using engine::Playable;
using engine::PlayableGraph;
using engine::ScriptPlayable;

// Writes every callback it receives to a shared list as "<name>.<callback>".
class Recorder : public engine::PlayableBehaviour {
public:
    std::string name;
    // Not owned. While it is null, Add drops the event instead of failing.
    std::vector<std::string>* events = nullptr;
    // Shows which user data the latest ProcessFrame was handed, also for playables below the root.
    engine::Object* lastPlayerData = nullptr;
    // Optional hook that lets a test act from inside a running evaluation.
    std::function<void(Playable)> onPrepare;

    void OnPlayableCreate(Playable) override { Add("OnPlayableCreate"); }
    void OnPlayableDestroy(Playable) override { Add("OnPlayableDestroy"); }
    void OnGraphStart(Playable) override { Add("OnGraphStart"); }
    void OnGraphStop(Playable) override { Add("OnGraphStop"); }
    void OnBehaviourPlay(Playable) override { Add("OnBehaviourPlay"); }
    void OnBehaviourPause(Playable) override { Add("OnBehaviourPause"); }
    void PrepareFrame(Playable self, float) override {
        Add("PrepareFrame");
        // The event is recorded before the hook runs, so it is in the list even when the hook
        // throws or destroys the graph.
        if (onPrepare) {
            onPrepare(self);
        }
    }
    void ProcessFrame(Playable, engine::Object* playerData) override {
        Add("ProcessFrame");
        lastPlayerData = playerData;
    }

private:
    void Add(const char* what) {
        if (events != nullptr) {
            events->push_back(name + "." + what);
        }
    }
};

// A sibling of Recorder, used to show that a handle cannot be turned into one for a different
// behaviour type.
class Other : public engine::PlayableBehaviour {};

class PlayableGraphTest : public nibtest::PlayerTest {
protected:
    // The graphs go while the list their behaviours write to still exists.
    void TearDown() override { engine::ResetProcessState(); }

    // The behaviour gets its name and the list before Create, because OnPlayableCreate is already
    // recorded from there. The default of 0 inputs makes a leaf; a playable that others connect to
    // needs its input count given here or through SetInputCount.
    ScriptPlayable<Recorder> Make(const std::string& name, int inputs = 0) {
        auto behaviour = std::make_shared<Recorder>();
        behaviour->name = name;
        behaviour->events = &events;
        return ScriptPlayable<Recorder>::Create(graph, behaviour, inputs);
    }
    // An output pulling on source, so that the graph evaluates it.
    AnimationPlayableOutput Pull(Playable source) {
        // The graph keeps the output, so callers may drop the returned handle and the source is
        // still evaluated.
        AnimationPlayableOutput output = AnimationPlayableOutput::Create(graph, "out", nullptr);
        output.SetSourcePlayable(source);
        return output;
    }
    // Returns the names of the playables that received the callback, in the order of the calls.
    // The name is cut at the first dot, so a recorder's name must not contain one:
    // "a1.PrepareFrame" with "PrepareFrame" gives "a1".
    std::vector<std::string> Only(const std::string& callback) const {
        std::vector<std::string> out;
        for (const std::string& e : events) {
            if (e.ends_with("." + callback)) {
                out.push_back(e.substr(0, e.find('.')));
            }
        }
        return out;
    }

    // Members are destroyed in reverse order, so the list below would go before this one; TearDown
    // runs ahead of both and ends the graphs first.
    PlayableGraph graph = PlayableGraph::Create("graph");
    std::vector<std::string> events;
};

TEST_F(PlayableGraphTest, PreparesParentsFirstThenProcessesWithTheOutputsUserData) {
    auto root = Make("root", 2);
    auto a = Make("a", 1);
    auto a1 = Make("a1");
    auto b = Make("b");
    auto loose = Make("loose"); // reached by no output
    // Input 1 is connected before input 0, so the expected order can only come from the port
    // numbers and not from the order of the Connect calls.
    graph.Connect(b, 0, root, 1);
    graph.Connect(a, 0, root, 0);
    graph.Connect(a1, 0, a, 0);
    auto data = engine::SceneObject::Create("data");
    Pull(root).SetUserData(data.get());
    events.clear();

    graph.Evaluate(0.1f);

    // Depth first by input port: root, then a with a1 beneath it, then b. The unreached playable
    // is missing from both passes.
    const std::vector<std::string> order{"root", "a", "a1", "b"};
    EXPECT_EQ(Only("PrepareFrame"), order);
    EXPECT_EQ(Only("ProcessFrame"), order);
    EXPECT_EQ(events.front(), "root.PrepareFrame") << "every PrepareFrame runs before any ProcessFrame";
    // Four PrepareFrame events fill places 0 to 3, so place 4 is where the second pass begins,
    // again at the root.
    EXPECT_EQ(events[4], "root.ProcessFrame");
    // The data was set on the output, yet it arrives at a playable one level below the source.
    EXPECT_EQ(b.GetBehaviour()->lastPlayerData, data.get());
    EXPECT_EQ(loose.GetTime(), 0.0);
    // A root here is a playable whose output is connected to nothing, whether or not an output
    // pulls on it. That makes root and loose, with loose second.
    EXPECT_EQ(graph.GetRootPlayableCount(), 2);
    EXPECT_EQ(graph.GetRootPlayable(1), loose);
}

TEST_F(PlayableGraphTest, TimeMovesOnlyWhilePlaying) {
    auto root = Make("root", 1);
    auto child = Make("child");
    graph.Connect(child, 0, root, 0);
    Pull(root);
    child.SetSpeed(2.0);

    player.Step(0.25); // the graph is stopped
    EXPECT_EQ(root.GetTime(), 0.0);

    graph.Play();
    // Both playables advance in this step: root by 0.25 at the default speed, child by 0.25 x 2 =
    // 0.5.
    player.Step(0.25);
    EXPECT_DOUBLE_EQ(root.GetTime(), 0.25);
    EXPECT_DOUBLE_EQ(child.GetTime(), 0.5) << "dt x speed, whatever the parent's speed";

    child.Pause();
    player.Step(0.25);
    EXPECT_DOUBLE_EQ(root.GetTime(), 0.5);
    EXPECT_DOUBLE_EQ(child.GetTime(), 0.5);
    // The previous time is the value before the latest step, which took root from 0.25 to 0.5.
    EXPECT_DOUBLE_EQ(root.GetPreviousTime(), 0.25);
    // Two playables times two steps since Play. The step made before Play adds nothing.
    EXPECT_EQ(Only("PrepareFrame").size(), 4u) << "a paused playable is still prepared";

    // Stopping freezes the time where it is; it does not rewind to 0.
    graph.Stop();
    player.Step(0.25);
    EXPECT_DOUBLE_EQ(root.GetTime(), 0.5);
}

TEST_F(PlayableGraphTest, IsDoneOnceAFiniteDurationIsReached) {
    auto bounded = Make("bounded", 1);
    auto unbounded = Make("unbounded");
    graph.Connect(unbounded, 0, bounded, 0);
    Pull(bounded);
    bounded.SetDuration(0.5);
    // A playable has no end until SetDuration is called, which is why the 100 s evaluated below do
    // not finish this one.
    EXPECT_TRUE(std::isinf(unbounded.GetDuration()));

    graph.Evaluate(0.25f);
    EXPECT_FALSE(bounded.IsDone());
    // 0.25 + 0.25 is exactly 0.5 in binary floating point, so this tests that reaching the
    // duration, not just passing it, counts as done.
    graph.Evaluate(0.25f);
    EXPECT_TRUE(bounded.IsDone());
    EXPECT_DOUBLE_EQ(bounded.GetTime(), 0.5) << "time is not clamped";
    graph.Evaluate(100.0f);
    EXPECT_FALSE(unbounded.IsDone());

    // The flag can be cleared although the time, now 100.5, is far past the duration of 0.5, so
    // IsDone reports a stored state and does not compare the times when asked.
    bounded.SetDone(false);
    EXPECT_FALSE(bounded.IsDone());
    // Rewound before the next evaluation, so that the 0.1 s it adds stay below the duration and
    // the flag stays clear.
    bounded.SetTime(0.0);
    graph.Evaluate(0.1f);
    EXPECT_FALSE(bounded.IsDone());
}

// Each SetTime moves the current time into the previous time before storing the new one. The pairs
// of previous and current time run (0, 1), (1, 3), (3, 3), so repeating the same value is how a
// caller jumps without leaving a step between the two.
TEST_F(PlayableGraphTest, SetTimeTwiceLeavesNoDifferenceToThePreviousTime) {
    auto p = Make("p");
    p.SetTime(1.0);
    EXPECT_EQ(p.GetPreviousTime(), 0.0);
    p.SetTime(3.0);
    EXPECT_EQ(p.GetPreviousTime(), 1.0);
    p.SetTime(3.0);
    EXPECT_EQ(p.GetPreviousTime(), 3.0);
    EXPECT_EQ(p.GetTime(), 3.0);
}

// Writes its per-frame and late callbacks to the same list as the graph.
class FrameProbe : public engine::Component {
public:
    // Has to be set before the first step, since the callbacks use it without a null check.
    std::vector<std::string>* events = nullptr;

private:
    void Update() override { events->push_back("Update"); }
    void LateUpdate() override { events->push_back("LateUpdate"); }
};

TEST_F(PlayableGraphTest, GameTimeGraphsRunBetweenUpdateAndLateUpdateAndManualOnesOnlyWhenEvaluated) {
    auto probe = engine::SceneObject::Create("probe")->AddComponent<FrameProbe>();
    probe->events = &events;
    Pull(Make("game"));
    graph.Play();
    PlayableGraph manual = PlayableGraph::Create("manual");
    manual.SetTimeUpdateMode(DirectorUpdateMode::Manual);
    // Built by hand because Make puts its playables into the fixture's graph.
    auto recorder = std::make_shared<Recorder>();
    recorder->name = "manual";
    recorder->events = &events;
    auto manualRoot = ScriptPlayable<Recorder>::Create(manual, recorder);
    AnimationPlayableOutput::Create(manual, "out", nullptr).SetSourcePlayable(manualRoot);
    manual.Play();
    // Both graphs are already playing here, yet OnGraphStart still appears in the lists below: it
    // is raised by the first evaluation after Play and not by Play itself.
    events.clear();

    player.Step(0.1);
    // The manual graph is playing too, but the step leaves no event of it and its time stays 0.
    EXPECT_EQ(events, (std::vector<std::string>{"Update", "game.OnGraphStart", "game.PrepareFrame",
                                                "game.ProcessFrame", "LateUpdate"}));
    EXPECT_EQ(manualRoot.GetTime(), 0.0);

    events.clear();
    manual.Evaluate(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"manual.OnGraphStart", "manual.PrepareFrame",
                                                "manual.ProcessFrame"}));
    EXPECT_DOUBLE_EQ(manualRoot.GetTime(), 0.5);
}

// The list is not cleared, so it covers the whole life from creation on. A new playable already
// counts as playing, hence no OnBehaviourPlay at the start.
TEST_F(PlayableGraphTest, CallbacksFollowTheLifeOfGraphAndPlayables) {
    auto root = Make("root", 1);
    auto child = Make("child");
    graph.Connect(child, 0, root, 0);
    Pull(root);
    child.Pause();
    // Pausing a paused playable raises nothing; the list holds one OnBehaviourPause for the two
    // calls.
    child.Pause();
    child.Play();
    graph.Play();
    // A step of zero length still starts the graph and runs both passes; only the time stays put.
    graph.Evaluate(0.0f);
    graph.Stop();
    graph.Play();
    graph.Evaluate(0.0f);
    // Destroying a graph that is still running first raises OnGraphStop on the playables and then
    // OnPlayableDestroy, parents before children in both rounds.
    graph.Destroy();

    EXPECT_EQ(events, (std::vector<std::string>{
                          "root.OnPlayableCreate",  "child.OnPlayableCreate", "child.OnBehaviourPause",
                          "child.OnBehaviourPlay",  "root.OnGraphStart",      "child.OnGraphStart",
                          "root.PrepareFrame",      "child.PrepareFrame",     "root.ProcessFrame",
                          "child.ProcessFrame",     "root.OnGraphStop",       "child.OnGraphStop",
                          "root.OnGraphStart",      "child.OnGraphStart",     "root.PrepareFrame",
                          "child.PrepareFrame",     "root.ProcessFrame",      "child.ProcessFrame",
                          "root.OnGraphStop",       "child.OnGraphStop",      "root.OnPlayableDestroy",
                          "child.OnPlayableDestroy"}));
    EXPECT_FALSE(graph.IsValid());
    EXPECT_FALSE(root.IsValid());
    // Handles outlive what they refer to. IsValid may be asked at any time, but other calls on a
    // dead handle throw.
    EXPECT_THROW(root.GetTime(), engine::InvalidOperationError);
    EXPECT_THROW(graph.Play(), engine::InvalidOperationError);
}

TEST_F(PlayableGraphTest, InputsConnectDisconnectAndDestroyBySubgraph) {
    auto mixer = Make("mixer", 1);
    auto state = Make("state", 1);
    auto leaf = Make("leaf");
    auto other = Make("other");
    graph.Connect(state, 0, mixer, 0);
    graph.Connect(leaf, 0, state, 0);
    mixer.SetInputWeight(0, 0.5f);
    // Growing the inputs keeps the existing connection and adds an empty port with weight 0.
    mixer.SetInputCount(2);
    EXPECT_EQ(mixer.GetInput(0), state);
    EXPECT_FALSE(mixer.GetInput(1).IsValid());
    EXPECT_EQ(mixer.GetInputWeight(1), 0.0f);
    EXPECT_EQ(state.GetGraph(), graph);
    EXPECT_NE(state.GetBehaviour(), nullptr);
    // The untyped handle finds the same behaviour object when asked for its base type.
    EXPECT_EQ(Playable(state).GetBehaviour<engine::PlayableBehaviour>(), state.GetBehaviour());

    // The weight belongs to the port and not to the connection, so the 0.5 survives. The state's
    // output is free again and can go into port 1.
    graph.Disconnect(mixer, 0);
    EXPECT_FALSE(mixer.GetInput(0).IsValid());
    EXPECT_EQ(mixer.GetInputWeight(0), 0.5f);
    graph.Connect(state, 0, mixer, 1);
    events.clear();

    // Takes the playable and everything feeding it, the parent first, and empties the port it was
    // connected to. Of the four playables, mixer and other remain.
    graph.DestroySubgraph(state);
    EXPECT_EQ(events, (std::vector<std::string>{"state.OnPlayableDestroy", "leaf.OnPlayableDestroy"}));
    EXPECT_FALSE(state.IsValid());
    EXPECT_FALSE(leaf.IsValid());
    EXPECT_FALSE(mixer.GetInput(1).IsValid());
    EXPECT_EQ(graph.GetPlayableCount(), 2);
    EXPECT_TRUE(other.IsValid());
    EXPECT_FALSE(Playable::Null().IsValid());
    // Asking a null handle for its behaviour gives a null pointer and does not throw.
    EXPECT_EQ(Playable::Null().GetBehaviour<Recorder>(), nullptr);

    auto reused = Make("reused");
    EXPECT_FALSE(state.IsValid()) << "a freed slot's new playable is another handle";
    EXPECT_NE(reused, state);
}

TEST_F(PlayableGraphTest, RefusesConnectionsThatDoNotFit) {
    auto a = Make("a", 1);
    auto b = Make("b", 1);
    auto c = Make("c");
    graph.Connect(b, 0, a, 0);
    PlayableGraph otherGraph = PlayableGraph::Create("other");
    auto stranger = ScriptPlayable<Recorder>::Create(otherGraph);
    // One refused connection with the error it has to raise. An unusable port or a foreign
    // playable is an argument error; a connection that the current state of the graph forbids, and
    // a null playable, are invalid operations.
    struct Case {
        const char* what;
        std::function<void()> connect;
        bool argument; // ArgumentError, else InvalidOperationError
    };
    // The only link is b into a, which leaves b's input 0 and the outputs of a and c free. In the
    // cycle case both ends are therefore available, and just the loop is left as a reason to
    // refuse.
    const Case cases[] = {
        {"input out of range", [&] { graph.Connect(c, 0, b, 1); }, true},
        {"output port other than 0", [&] { graph.Connect(c, 1, b, 0); }, true},
        {"playable of another graph", [&] { graph.Connect(stranger, 0, b, 0); }, true},
        {"input connected already", [&] { graph.Connect(c, 0, a, 0); }, false},
        {"output connected already", [&] { graph.Connect(b, 0, b, 0); }, false},
        {"cycle", [&] { graph.Connect(a, 0, b, 0); }, false},
        {"null playable", [&] { graph.Connect(Playable::Null(), 0, b, 0); }, false},
    };
    for (const Case& k : cases) {
        if (k.argument) {
            EXPECT_THROW(k.connect(), engine::ArgumentError) << k.what;
        } else {
            EXPECT_THROW(k.connect(), engine::InvalidOperationError) << k.what;
        }
    }
    // The port that most cases aim at is still empty, so the refusals changed nothing and no case
    // influenced the next.
    EXPECT_FALSE(b.GetInput(0).IsValid());
    EXPECT_THROW(a.GetInputWeight(-1), engine::ArgumentError);
    // Converting to a typed handle checks the behaviour's type and throws on a mismatch, while a
    // null handle converts to an invalid one without an error.
    EXPECT_THROW(ScriptPlayable<Other>(Playable(a)), engine::InvalidOperationError);
    EXPECT_FALSE(ScriptPlayable<Other>(Playable::Null()).IsValid());
}

TEST_F(PlayableGraphTest, CallbacksMayDestroyTheirOwnGraphAndExceptionsAreLogged) {
    auto root = Make("root", 2);
    auto thrower = Make("thrower");
    auto destroyer = Make("destroyer");
    // The thrower sits on the lower port and is prepared first. The destroyer can only run if the
    // exception did not end the pass.
    graph.Connect(thrower, 0, root, 0);
    graph.Connect(destroyer, 0, root, 1);
    Pull(root);
    thrower.GetBehaviour()->onPrepare = [](Playable) { throw engine::InvalidOperationError("broken"); };
    destroyer.GetBehaviour()->onPrepare = [this](Playable) { graph.Destroy(); };
    events.clear();

    graph.Evaluate(0.1f);

    EXPECT_EQ(log.Count(engine::LogKind::Exception, "broken"), 1u);
    // The log entry names the behaviour's type and the callback that threw.
    EXPECT_EQ(log.OfKind(engine::LogKind::Exception).front().stack, "Recorder.PrepareFrame");
    EXPECT_FALSE(graph.IsValid());
    EXPECT_EQ(Only("ProcessFrame"), std::vector<std::string>{}) << "a destroyed graph's evaluation ends";
    // All three playables get their destroy callback although the graph was destroyed from inside
    // one of its own callbacks.
    EXPECT_EQ(Only("OnPlayableDestroy").size(), 3u);
}

} // namespace
