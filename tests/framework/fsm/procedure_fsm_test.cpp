/*
 * Runs a machine whose steps name their own successor and checks the order of events, entries,
 * updates and exits up to completion. Each step counts its updates, reports when it is done, and
 * hands over the key of the next step, which the machine then looks up. Steps and listener write
 * into one trace, so their relative order is visible. Unlike the state nodes that get an update on
 * entry, a step is first updated by a frame and not inside Start.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/fsm/base_procedure.h"
#include "framework/fsm/procedure_fsm.h"
#include "framework/host/mirel_env.h"
#include "framework/pool/mirel_ref.h"
#include "framework/tick/default_tick.h"
#include "platform/engine/errors.h"
#include "tests/support/engine/stepped_player.h"

namespace proceduretest {

using MirelFramework::FSMStatus;
using MirelFramework::ProcedureStatus;
using Trace = std::vector<std::string>;
using Fsm = MirelFramework::ProcedureFSM<std::string>;

// Completes after a number of updates and names its next step.
class Step : public MirelFramework::BaseProcedure<std::string> {
public:
    // The trace is kept as a pointer and must outlive the step. The fixture owns it, while the
    // machines are local to the tests.
    Step(Trace& trace, std::string name, int updates, std::optional<std::string> next)
        : trace_(&trace), name_(std::move(name)), updates_(updates), next_(std::move(next)) {}
    std::optional<std::string> Next() const override { return next_; }

protected:
    void OnEnter() override { trace_->push_back(name_ + ".enter"); }
    void OnExit() override { trace_->push_back(name_ + ".exit"); }
    ProcedureStatus OnUpdate(float) override {
        trace_->push_back(name_ + ".update");
        // Counts down before comparing: with 1 the first update completes the step, with 2 the
        // first update returns Running and the second Completed. Zero or less also completes on
        // the first update.
        return --updates_ <= 0 ? ProcedureStatus::Completed : ProcedureStatus::Running;
    }

private:
    Trace* trace_;
    std::string name_;
    int updates_;
    std::optional<std::string> next_;
};

class ProcedureFsmTest : public nibtest::PlayerTest {
protected:
    void SetUp() override {
        // Clears the process-wide pool so that a test does not start with objects left by an
        // earlier one.
        MirelFramework::MirelRef::ClearAll();
        env.AddModule<MirelFramework::IMirelTick>(std::make_shared<MirelFramework::DefaultTick>());
    }
    void TearDown() override { MirelFramework::MirelRef::ClearAll(); }
    // Each round is one host update followed by one player step, the order in which the tick and
    // then the frame advance.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            env.Update(0.1f);
            player.Step();
        }
    }

    MirelFramework::MirelEnv env{"ProcedureTest"};
    Trace trace;
};

// The last step names no next step, or one that was never added: either completes the machine.
TEST_F(ProcedureFsmTest, MissingNextStepCompletesAfterTheLastExit) {
    // An empty optional means that no successor is named, while "nowhere" names a key that has no
    // step. Both must end in the same trace.
    for (const std::optional<std::string>& last :
         {std::optional<std::string>{}, std::optional<std::string>{"nowhere"}}) {
        SCOPED_TRACE(last.value_or("none"));
        // The fixture, and with it the trace, is shared by both rounds, whereas the machine is new
        // in each.
        trace.clear();
        Fsm fsm(&env);
        fsm.Add("one", std::make_shared<Step>(trace, "one", 1, "two"));
        fsm.Add("two", std::make_shared<Step>(trace, "two", 2, last));
        fsm.AddListener(MirelFramework::ListenerDelegate<MirelFramework::StateEvent<std::string>>(
            [this](const MirelFramework::StateEvent<std::string>& e) {
                trace.push_back("event " + e.State());
            }));
        int completions = 0;
        fsm.OnComplete([&] { ++completions; });

        fsm.Start("one");
        EXPECT_EQ(trace, (Trace{"event one", "one.enter"})); // no update inside Start
        // One frame lists the ticker and three updates follow, one for the first step and two for
        // the second. The frames left over would reveal a second completion or an update after the
        // end.
        Frames(6);
        EXPECT_EQ(trace, (Trace{"event one", "one.enter", "one.update", "one.exit", "event two", "two.enter",
                                "two.update", "two.update", "two.exit"}));
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(fsm.Status(), FSMStatus::Complete);
    }
}

TEST_F(ProcedureFsmTest, MisuseAsserts) {
    Fsm fsm(&env);
    // A hundred updates are far more than the frames run here, so the step stays active
    // throughout.
    fsm.Add("one", std::make_shared<Step>(trace, "one", 100, std::nullopt));
    EXPECT_THROW(fsm.Add("one", std::make_shared<Step>(trace, "again", 1, std::nullopt)),
                 engine::ArgumentError);
    EXPECT_TRUE(log.Contains(engine::LogKind::Assert, "[FSM] already has procedure with name $one"));

    fsm.Start("one");
    // The repeated start is logged as an assertion and does not throw.
    fsm.Start("one");
    EXPECT_EQ(log.Count(engine::LogKind::Assert, "[FSM] start failed! operation invalid"), 1u);
    trace.clear();
    // The first of the three frames lists the ticker, which leaves two updates. A second active
    // ticker would add more.
    Frames(3);
    EXPECT_EQ(trace, (Trace{"one.update", "one.update"})); // one ticker: once per frame
}

} // namespace proceduretest
