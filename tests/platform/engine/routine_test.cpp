/*
 * Drives routines frame by frame with a stepped player and checks when they resume, stop, fail and
 * wait for one another. StartRoutine runs a routine up to its first suspension inside the call,
 * and later parts run as player.Step advances frames. The routines report through references to
 * the test's locals, so those must stay alive for as long as frames are stepped.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/async_operation.h"
#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::Routine;
using engine::SceneObject;
using engine::Time;

// Adds nothing to Component; it only gives the tests an owner to start routines on.
class Host : public engine::Component {};

// Lets a test choose the moment an operation ends by calling Complete through a public method.
class ManualOperation : public engine::AsyncOperation {
public:
    void Finish() { Complete(); }
};

using RoutineTest = nibtest::PlayerTest;

Routine WaitHalfSecond(std::vector<std::int64_t>& endedInFrame) {
    co_await engine::WaitSeconds(0.5);
    // The fifth frame still reads a FrameCount of 4 while it runs, so adding 1 gives 5.
    endedInFrame.push_back(Time::FrameCount() + 1); // frames are counted at the end of a frame
}

TEST_F(RoutineTest, FiveStepsOfATenthEndAHalfSecondWaitInTheFifthFrame) {
    auto obj = SceneObject::Create("a");
    std::vector<std::int64_t> ended;
    obj->AddComponent<Host>()->StartRoutine(WaitHalfSecond(ended));
    // Four steps reach only 0.4 s of game time, short of the 0.5 s wait.
    player.Step(0.1, 4);
    EXPECT_TRUE(ended.empty());
    player.Step(0.1);
    EXPECT_EQ(ended, (std::vector<std::int64_t>{5}));
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.5);
}

// op is taken by value so that the suspended routine shares ownership of it; trace and flag are
// references into the test.
Routine Sequence(std::vector<std::string>& trace, bool& flag, std::shared_ptr<ManualOperation> op) {
    trace.push_back("first");
    co_await engine::NextFrame();
    trace.push_back("next frame");
    co_await engine::WaitUntil([&flag] { return flag; });
    trace.push_back("predicate");
    co_await engine::WaitFor(op);
    trace.push_back("operation");
}

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneResumePerFrame) {
    auto obj = SceneObject::Create("a");
    std::vector<std::string> trace;
    bool flag = false;
    auto op = std::make_shared<ManualOperation>();
    obj->AddComponent<Host>()->StartRoutine(Sequence(trace, flag, op));
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));

    player.Step(0.1);
    EXPECT_EQ(trace.back(), "next frame");
    // The flag is still false, so three more frames add nothing to the trace.
    player.Step(0.1, 3);
    EXPECT_EQ(trace.size(), 2u);
    flag = true;
    player.Step(0.1);
    EXPECT_EQ(trace.back(), "predicate");
    op->Finish();
    player.Step(0.1);
    EXPECT_EQ(trace.back(), "operation");
}

Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await engine::NextFrame();
    }
}

TEST_F(RoutineTest, StopsByHandleWithItsOwnerAndOnDeactivation) {
    auto obj = SceneObject::Create("a");
    auto* host = obj->AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    auto ha = host->StartRoutine(Forever(a));
    host->StartRoutine(Forever(b));
    auto other = SceneObject::Create("b");
    other->AddComponent<Host>()->StartRoutine(Forever(c));

    player.Step(0.1);
    host->StopRoutine(ha);
    player.Step(0.1);
    // One step inside StartRoutine and one in the first frame; the stop comes before the second
    // frame.
    EXPECT_EQ(a, 2);
    // Stopping by handle ends only that routine: b has its start plus two frames.
    EXPECT_EQ(b, 3);

    obj->SetActive(false);
    // Destroy is deferred while playing, so c still gets one more step: 1 at the start, 2 from the
    // earlier frames, 1 now.
    engine::Destroy(other.get());
    player.Step(0.1, 2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 4) << "stepped in the frame of the destroy, then gone";

    obj->SetActive(true);
    EXPECT_FALSE(host->StartRoutine(Forever(a)) == engine::RoutineHandle{});
    obj->SetActive(false);
    // An inactive host starts nothing: the handle is empty and an error is logged.
    EXPECT_FALSE(host->StartRoutine(Forever(a)));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "inactive"));
}

Routine Failing(int& resumed) {
    co_await engine::NextFrame();
    ++resumed;
    throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, AThrowingStepIsLoggedAndEndsOnlyThatRoutine) {
    auto obj = SceneObject::Create("a");
    auto* host = obj->AddComponent<Host>();
    int resumed = 0, steps = 0;
    host->StartRoutine(Failing(resumed));
    host->StartRoutine(Forever(steps));
    player.Step(0.1, 3);
    EXPECT_EQ(resumed, 1);
    // The neighbour on the same host is untouched: one step at the start plus three frames.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(log.Count(engine::LogKind::Exception, "routine broke"), 1u);
}

Routine Child(int& done) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    ++done;
}

Routine Parent(engine::Component& host, int& done, bool& parentDone) {
    // Starts the child from inside the parent's own first step, so both begin within the test's
    // single StartRoutine call.
    auto child = host.StartRoutine(Child(done));
    co_await engine::WaitFor(child);
    parentDone = true;
}

TEST_F(RoutineTest, ARoutineCanWaitForAnother) {
    auto obj = SceneObject::Create("a");
    auto* host = obj->AddComponent<Host>();
    int done = 0;
    bool parentDone = false;
    host->StartRoutine(Parent(*host, done, parentDone));
    player.Step(0.1, 2);
    // The child suspends twice, so it ends in the second frame. The parent is only required to be
    // finished one frame later.
    EXPECT_EQ(done, 1);
    player.Step(0.1);
    EXPECT_TRUE(parentDone);
}

TEST_F(RoutineTest, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    int ran = 0;
    // Post is called off the main thread, but the posted work waits for a frame: join alone leaves
    // ran at 0.
    std::thread worker([&ran] { engine::Player::Get().Post([&ran] { ++ran; }); });
    worker.join();
    EXPECT_EQ(ran, 0);
    player.Step(0.1);
    EXPECT_EQ(ran, 1);
}

} // namespace
