/*
 * Drives the state machine through its life cycle and compares the exact order of node calls,
 * events and log lines. Nodes write each call into a shared trace, which they reach as the
 * machine's context, and small lambdas let a node finish its state or end the machine from inside
 * a callback. Start already enters the first state and gives it one update with delta 0; later
 * updates come from the host's tick. A ticker registered by Start is first called in the frame
 * after the one that lists it, so many tests run two frames to see one update.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/fsm/base_state_node.h"
#include "framework/fsm/mirel_fsm.h"
#include "framework/host/mirel_env.h"
#include "framework/log/flog.h"
#include "framework/log/mirel_stopwatch.h"
#include "framework/pool/mirel_ref.h"
#include "framework/tick/default_tick.h"
#include "platform/engine/enum_names.h"
#include "platform/engine/errors.h"
#include "platform/engine/format.h"
#include "tests/support/engine/stepped_player.h"

namespace fsmtest {

// Never is not added to any machine, so it serves as the unknown key.
enum class S { A, B, C, D, Never };
NIB_ENUM_NAMES(S, A, B, C, D, Never)

using Trace = std::vector<std::string>;
using MirelFramework::BaseStateNode;
using MirelFramework::FSMStatus;
using Fsm = MirelFramework::MirelFSM<S, Trace*>;

// Writes every call into the machine's context; optional actions run inside OnEnter and OnUpdate.
class TraceNode : public BaseStateNode<S, Trace*> {
public:
    explicit TraceNode(std::string name) : name_(std::move(name)) {}
    // The machine shares ownership of the node, so a test can set these actions after adding it,
    // even while the machine is running.
    std::function<void(TraceNode&)> onEnter;
    std::function<void(TraceNode&)> onUpdate;
    void Finish(S next) { Goto(next); }
    void End() { ExitFSM(); }

protected:
    void OnFSMStart() override { Write("fsmstart"); }
    void OnFSMExit() override { Write("fsmexit"); }
    void OnInterrupt() override { Write("interrupt"); }
    void OnExit() override { Write("exit"); }
    void OnEnter() override {
        // Written before the action runs, so the entry precedes anything the action sets off in
        // the trace.
        Write("enter");
        if (onEnter) {
            onEnter(*this);
        }
    }
    void OnUpdate(float delta) override {
        // The delta tells the two sources apart: update(0) comes from entering a state,
        // update(0.5) from a frame.
        Write("update(" + engine::ToText(delta) + ")");
        if (onUpdate) {
            onUpdate(*this);
        }
    }

private:
    void Write(const std::string& what) { Context()->push_back(name_ + "." + what); }
    std::string name_;
};

class MirelFsmTest : public nibtest::PlayerTest {
protected:
    // Step lines carry elapsed milliseconds: a clock that stands still keeps them exact.
    nibtest::ManualClock stillClock;

    void SetUp() override {
        // The pool is shared across the process, so it is cleared before and after a test.
        MirelFramework::MirelRef::ClearAll();
        // The expected "[d]" state lines are logged at debug level and would be missing at a
        // stricter one.
        FLog::Level = FLog::LogLevel::Debug;
        env.AddModule<MirelFramework::IMirelTick>(tick);
    }
    void TearDown() override { MirelFramework::MirelRef::ClearAll(); }

    std::shared_ptr<TraceNode> Node(Fsm& fsm, S state, const std::string& name) {
        auto node = std::make_shared<TraceNode>(name);
        fsm.Add(state, node);
        return node;
    }
    // One engine frame with one host update.
    void Frame() {
        // The tick runs through the host update, and the player step follows it to complete the
        // frame.
        env.Update(0.5f);
        player.Step();
    }
    // The machine's own log lines, in order.
    std::vector<std::string> FsmLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            if (entry.text.find("[FSM]") != std::string::npos ||
                entry.text.find("[Stopwatch]") != std::string::npos) {
                // Drops everything from the first " \n" on. If there is none, find returns npos
                // and the whole text is kept.
                lines.push_back(entry.text.substr(0, entry.text.find(" \n")));
            }
        }
        return lines;
    }

    MirelFramework::MirelEnv env{"FsmTest"};
    std::shared_ptr<MirelFramework::DefaultTick> tick = std::make_shared<MirelFramework::DefaultTick>();
    Trace trace;
};

TEST_F(MirelFsmTest, StatesCompletingOnEnterChainWithinStart) {
    Fsm fsm(&env, &trace);
    Node(fsm, S::A, "a")->onEnter = [](TraceNode& n) { n.Finish(S::B); };
    Node(fsm, S::B, "b")->onEnter = [](TraceNode& n) { n.Finish(S::C); };
    Node(fsm, S::C, "c");
    fsm.AddListener(MirelFramework::ListenerDelegate<MirelFramework::StateEvent<S>>(
        [this](const MirelFramework::StateEvent<S>& e) {
            trace.push_back("event " + engine::ToText(e.State()));
        }));

    fsm.Start(S::A);

    // All nodes get fsmstart before the first state is entered. A node that finishes in OnEnter
    // still receives its update(0) before its exit, and the whole chain up to C runs within Start,
    // without a frame.
    EXPECT_EQ(trace, (Trace{"a.fsmstart", "b.fsmstart", "c.fsmstart",      //
                            "event A", "a.enter", "a.update(0)", "a.exit", //
                            "event B", "b.enter", "b.update(0)", "b.exit", //
                            "event C", "c.enter", "c.update(0)"}));
    // The fixture's clock stands still, hence 0ms. The line is logged when a state is left, so C,
    // which is still active, has none.
    const std::string step = "[i] [Stopwatch] [LaunchGameTime] [MirelFSM fsmtest::TraceNode] take 0ms";
    EXPECT_EQ(FsmLines(),
              (std::vector<std::string>{"[d] [FSM] state=>[A] [Enter]", "[d] [FSM] state=>[A] [Exit]", step,
                                        "[d] [FSM] state=>[B] [Enter]", "[d] [FSM] state=>[B] [Exit]", step,
                                        "[d] [FSM] state=>[C] [Enter]"}));
    EXPECT_EQ(fsm.Status(), FSMStatus::Running);
    EXPECT_EQ(fsm.State(), S::C);
}

TEST_F(MirelFsmTest, StepTimesTheStateFromItsEntry) {
    nibtest::ManualClock clock;
    Fsm fsm(&env, &trace);
    auto a = Node(fsm, S::A, "a");
    Node(fsm, S::B, "b");
    clock.Advance(5.0); // before the entry: not counted
    fsm.Start(S::A);
    // Start is at 5.0 on this clock and the state is left at 5.25, so 250ms is expected. Counting
    // from the clock's beginning would give 5250ms.
    clock.Advance(0.25);
    a->onUpdate = [](TraceNode& n) { n.Finish(S::B); };
    // The first frame lists the ticker, and the second delivers the update in which the node
    // finishes.
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains("[Stopwatch] [LaunchGameTime] [MirelFSM fsmtest::TraceNode] take 250ms"));
}

TEST_F(MirelFsmTest, ExitFsmInOnEnterRunsOneMoreUpdateThenExitsEveryNodeInInsertionOrder) {
    Fsm fsm(&env, &trace);
    // Added as C, A, B, which differs from the enum order, so the exit sequence shows which of the
    // two is followed.
    Node(fsm, S::C, "c");
    Node(fsm, S::A, "a")->onEnter = [](TraceNode& n) { n.End(); };
    Node(fsm, S::B, "b");
    int exits = 0;
    fsm.OnExit([&] { ++exits; });

    fsm.Start(S::A);
    EXPECT_EQ(fsm.Status(), FSMStatus::Running); // ExitFsm from Update(0) waits for the next tick
    trace.clear();
    Frame(); // the ticker is listed at the end of this frame's pass
    EXPECT_TRUE(trace.empty());
    Frame();
    // The active node gets one more update and its own exit, and then all nodes get fsmexit,
    // including c and b, which were never entered.
    EXPECT_EQ(trace, (Trace{"a.update(0.5)", "a.exit", "c.fsmexit", "a.fsmexit", "b.fsmexit"}));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(fsm.Status(), FSMStatus::Complete);
    EXPECT_EQ(fsm.CurrentNode(), nullptr);
    EXPECT_FALSE(log.Contains("[FSM] state=>[A] [Exit]")); // no exit line on this path
    EXPECT_TRUE(log.Contains("[MirelFSM fsmtest::TraceNode]"));

    Frame();
    Frame();
    EXPECT_EQ(trace.size(), 5u);
    // Once complete, the machine also leaves the ticker list, so further frames do not reach it.
    EXPECT_TRUE(tick->Tickers().empty());
}

TEST_F(MirelFsmTest, SetStateInterruptsAndExitsWithoutAnExitLine) {
    Fsm fsm(&env, &trace);
    Node(fsm, S::A, "a");
    Node(fsm, S::B, "b");
    fsm.Start(S::A);
    trace.clear();
    fsm.SetState(S::B);
    // The forced change adds an interrupt before the exit and takes effect at once, without
    // waiting for a frame. Neither the exit line nor the time line of a normal transition is
    // logged.
    EXPECT_EQ(trace, (Trace{"a.interrupt", "a.exit", "b.enter", "b.update(0)"}));
    EXPECT_FALSE(log.Contains("[FSM] state=>[A] [Exit]"));
    EXPECT_FALSE(log.Contains("[Stopwatch]"));
}

TEST_F(MirelFsmTest, StopThenStartRestartsWithoutAssertionOrExit) {
    Fsm fsm(&env, &trace);
    Node(fsm, S::A, "a");
    Node(fsm, S::B, "b");
    fsm.Start(S::A);
    Frame();
    fsm.Stop();
    EXPECT_EQ(fsm.Status(), FSMStatus::Idle);
    trace.clear();
    Frame();
    EXPECT_TRUE(trace.empty()); // stopped: no updates
    fsm.Start(S::B);
    // A restart calls fsmstart on both nodes again, and a, which was active when the machine
    // stopped, gets no exit here.
    EXPECT_EQ(trace, (Trace{"a.fsmstart", "b.fsmstart", "b.enter", "b.update(0)"}));
    EXPECT_EQ(log.Count(engine::LogKind::Assert, "[FSM]"), 0u);
}

TEST_F(MirelFsmTest, StartWhileRunningAssertsAndStillRunsOncePerFrame) {
    Fsm fsm(&env, &trace);
    Node(fsm, S::A, "a");
    fsm.Start(S::A);
    Frame();
    fsm.Start(S::A);
    EXPECT_EQ(log.Count(engine::LogKind::Assert, "[FSM] operation invalid"), 1u);
    trace.clear();
    Frame(); // the new ticker is listed at the end of this pass, the old one dropped
    Frame();
    Frame();
    // Three frames give two updates. If the old ticker were still running next to the new one,
    // there would be more.
    EXPECT_EQ(trace, (Trace{"a.update(0.5)", "a.update(0.5)"}));
    EXPECT_EQ(tick->Tickers().size(), 1u);
}

TEST_F(MirelFsmTest, StartAfterCompleteWorksApartFromTheAssertion) {
    Fsm fsm(&env, &trace);
    Node(fsm, S::A, "a")->onEnter = [](TraceNode& n) { n.End(); };
    fsm.Start(S::A);
    Frame();
    Frame();
    ASSERT_EQ(fsm.Status(), FSMStatus::Complete);
    trace.clear();
    fsm.Start(S::A);
    EXPECT_EQ(log.Count(engine::LogKind::Assert, "[FSM] operation invalid"), 1u);
    Frame();
    Frame();
    // The assertion is a log entry and does not block the start: the nodes go through the complete
    // cycle a second time.
    EXPECT_EQ(trace, (Trace{"a.fsmstart", "a.enter", "a.update(0)", "a.update(0.5)", "a.exit", "a.fsmexit"}));
}

TEST_F(MirelFsmTest, NullNodeAssertsAndLeavesTheMachineAsItWas) {
    Fsm fsm(&env, &trace);
    auto a = Node(fsm, S::A, "a");
    // Adding a null node is accepted. The problem is reported when the machine tries to enter that
    // state.
    fsm.Add(S::D, nullptr);
    fsm.Start(S::A);
    a->onUpdate = [](TraceNode& n) { n.Finish(S::D); };
    Frame();
    Frame(); // a completes towards the null node
    EXPECT_EQ(log.Count(engine::LogKind::Assert, "[FSM] there is no state with type D"), 1u);
    EXPECT_EQ(fsm.State(), S::A);
    EXPECT_EQ(fsm.CurrentNode(), a.get());
    EXPECT_EQ(log.Count(engine::LogKind::Info, "[FSM] state=>[D] [Enter]"), 0u);

    // With a null first state the machine still counts as running but has no current node, so its
    // updates must cope with that.
    Fsm empty(&env, &trace);
    empty.Add(S::D, nullptr);
    empty.Start(S::D);
    EXPECT_EQ(empty.CurrentNode(), nullptr);
    Frame();
    Frame(); // nothing to update
    EXPECT_EQ(empty.Status(), FSMStatus::Running);
}

TEST_F(MirelFsmTest, BadKeysFail) {
    Fsm fsm(&env, &trace);
    Node(fsm, S::A, "a");
    // A duplicate key both logs an assertion and throws, so a caller cannot overwrite a node by
    // accident.
    EXPECT_THROW(fsm.Add(S::A, std::make_shared<TraceNode>("again")), engine::ArgumentError);
    EXPECT_TRUE(log.Contains(engine::LogKind::Assert, "[FSM] already has state with state type $A"));
    EXPECT_THROW(fsm.Goto(S::Never), engine::ArgumentError);

    Fsm noTick(&trace); // the default host is not set
    // Adding works without a host. The tick is needed from Start on, and that is where the error
    // appears.
    Node(noTick, S::A, "a");
    EXPECT_THROW(noTick.Start(S::A), engine::InvalidOperationError);
}

TEST_F(MirelFsmTest, DestroyedMachineIsNoLongerTicked) {
    {
        Fsm fsm(&env, &trace);
        Node(fsm, S::A, "a");
        fsm.Start(S::A);
        Frame();
    }
    trace.clear();
    Frame();
    Frame();
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(tick->Tickers().empty());
}

} // namespace fsmtest
