/*
 * Tests how actions started through RunAction are kept by a manager and stepped from the host's
 * frame. RunAction files a state under its target in the manager of one catalog; Frame updates the
 * host, the holder steps catalog 0, and done states leave the list. The tests change that list
 * from inside call-backs, destroy targets, use a second catalog and take the holder away. The
 * holder has to be known to PresentationContext before the first run, or catalog 0 stands still
 * until it is attached by hand.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/action/action_catalogs.h"
#include "presentation/action/mirel_action_manager.h"
#include "presentation/action/zt_action_extension.h"
#include "presentation/action/zt_combinators.h"
#include "presentation/action/zt_instant_actions.h"
#include "presentation/action/zt_interval_actions.h"
#include "tests/support/presentation/host_fixture.h"

namespace {

using namespace ZtKit::Actions;
using engine::SceneObject;
using MirelFramework::MirelActionManager;
using MirelFramework::MirelActionManagers;
using MirelFramework::PresentationContext;

class SchedulerTest : public nibtest::HostTest {
protected:
    void SetUp() override {
        StartHost(1080, 1920);
        PresentationContext::SetActionManagerHolder(holder.get());
    }
    // One host frame: the holder steps catalog 0.
    void Frame(float dt) { env->Update(dt); }
    // GetManager can return null, as it does for catalog 2 further down, so this helper is meant
    // for catalog 0 alone.
    MirelActionManager& Manager() { return *ZtActionExtension::GetManager(0); }
    std::shared_ptr<ZtCallFunc> Call(std::function<void()> fn) {
        return std::make_shared<ZtCallFunc>(std::move(fn));
    }

    std::shared_ptr<SceneObject> target = SceneObject::Create("target");
    std::vector<std::string> trace;
};

TEST_F(SchedulerTest, StatesOfOneTargetRunInTheOrderTheyWereRun) {
    auto a = ZtActionExtension::RunAction(target.get(), std::make_shared<ZtMoveBy>(1.0f, glm::vec3(1, 0, 0)));
    ZtActionExtension::RunAction(target.get(), Call([&] { trace.push_back("first"); }));
    ZtActionExtension::RunAction(target.get(), Call([&] { trace.push_back("second"); }));
    EXPECT_EQ(Manager().TargetCount(), 1u);
    EXPECT_EQ(Manager().ActionCount(target.get()), 3u);
    Frame(0.5f);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Manager().ActionCount(target.get()), 1u); // done states are stopped and removed
    // The frame before this one only showed the move's start, so two more of 0.5 s are needed to
    // cover its 1 s.
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_TRUE(a->IsDone());
    EXPECT_EQ(a->Target(), nullptr); // stopped
    EXPECT_EQ(target->GetTransform().LocalPosition().x, 1.0f);
    EXPECT_EQ(Manager().TargetCount(), 0u);
}

TEST_F(SchedulerTest, CallBackStoppingItsOwnTargetClearsItAfterTheWalk) {
    auto move = std::make_shared<ZtMoveBy>(1.0f, glm::vec3(1, 0, 0));
    // Run first, so that it empties the target's list while the manager is still walking it, with
    // the move next in line.
    ZtActionExtension::RunAction(target.get(),
                                 Call([&] { ZtActionExtension::StopAllActions(target.get()); }));
    auto moveState = ZtActionExtension::RunAction(target.get(), move);
    Frame(0.1f);
    EXPECT_EQ(Manager().TargetCount(), 0u);
    // Stopping a state sets its target to null, as the test above shows, so a target that is still
    // set tells a dropped state from a stopped one.
    EXPECT_EQ(moveState->Target(), target.get()); // dropped, not stopped
}

TEST_F(SchedulerTest, CallBackThatRunsAgainAfterStoppingKeepsOnlyTheNewState) {
    // The call-back clears its own target and then runs a new action on it, all during the walk.
    // The new state must survive the clearing but wait for the next frame, so "new" appears one
    // frame later.
    ZtActionExtension::RunAction(target.get(), Call([&] {
                                     trace.push_back("stop and rerun");
                                     ZtActionExtension::StopAllActions(target.get());
                                     ZtActionExtension::RunAction(target.get(),
                                                                  Call([&] { trace.push_back("new"); }));
                                 }));
    ZtActionExtension::RunAction(target.get(), Call([&] { trace.push_back("dropped"); }));
    Frame(0.1f);
    // The state for "dropped" came after the stopping one in the list, so it was thrown away
    // before its turn.
    EXPECT_EQ(trace, (std::vector<std::string>{"stop and rerun"}));
    EXPECT_EQ(Manager().ActionCount(target.get()), 1u);
    Frame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"stop and rerun", "new"}));
    EXPECT_EQ(Manager().TargetCount(), 0u);
}

TEST_F(SchedulerTest, DestroyedTargetIsSteppedOnceMoreThenDropped) {
    auto seq = std::make_shared<ZtSequence>(std::make_shared<ZtDelayTime>(0.15f),
                                            Call([&] { trace.push_back("cb"); }));
    auto other = SceneObject::Create("other");
    ZtActionExtension::RunAction(target.get(), seq);
    ZtActionExtension::RunAction(other.get(), std::make_shared<ZtDelayTime>(5.0f));
    // This frame only shows the start, so none of the 0.15 s has passed when the target is
    // destroyed. The next frame's 0.2 s runs past the delay and reaches the call-back with the
    // target already gone.
    Frame(0.1f);
    engine::DestroyImmediate(target.get());
    Frame(0.2f);
    EXPECT_EQ(trace, (std::vector<std::string>{"cb"})); // call-backs still call back
    EXPECT_EQ(Manager().TargetCount(), 1u);             // only "other" is left
    // The shared pointer still holds the C++ object after DestroyImmediate, so its address can be
    // used for the lookup.
    EXPECT_EQ(Manager().ActionCount(target.get()), 0u);
}

TEST_F(SchedulerTest, RunActionRefusesWhatItCannotRun) {
    auto move = std::make_shared<ZtMoveBy>(1.0f, glm::vec3(1, 0, 0));
    EXPECT_EQ(ZtActionExtension::GetManager(2), nullptr);
    EXPECT_EQ(ZtActionExtension::RunAction(target.get(), move, 2), nullptr);
    EXPECT_EQ(ZtActionExtension::RunAction(nullptr, move), nullptr);

    auto gone = SceneObject::Create("gone");
    engine::DestroyImmediate(gone.get());
    // A destroyed object is not a null pointer, so RunAction still returns a state. The manager
    // drops it without a step, unlike a target destroyed while its action is already running,
    // which gets one more.
    auto state = ZtActionExtension::RunAction(gone.get(), move);
    ASSERT_NE(state, nullptr);
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_EQ(std::static_pointer_cast<ZtFiniteTimeActionState>(state)->Elapsed(), 0.0f); // never stepped
    EXPECT_EQ(Manager().TargetCount(), 0u);
}

TEST_F(SchedulerTest, CatalogOneIsHeldButNotSteppedAndTagsCarryTheCatalog) {
    auto move = std::make_shared<ZtMoveBy>(1.0f, glm::vec3(1, 0, 0));
    auto state = ZtActionExtension::RunAction(target.get(), move, 1);
    EXPECT_EQ(MirelFramework::ActionCatalogs::CatalogOf(move->Tag), 1);
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_EQ(target->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(ZtActionExtension::GetManager(1)->ActionCount(target.get()), 1u);
    // No catalog is given here, and the state held in catalog 1 is removed as well.
    ZtActionExtension::StopAllActions(target.get());
    EXPECT_EQ(ZtActionExtension::GetManager(1)->TargetCount(), 0u);
    EXPECT_EQ(MirelFramework::ActionCatalogs::Tag(0, -1), 0xFFFF);
    // Tagging a value that already carries its tag leaves it as it was.
    EXPECT_EQ(MirelFramework::ActionCatalogs::Tag(0, MirelFramework::ActionCatalogs::Tag(0, -1)), 0xFFFF);
}

TEST_F(SchedulerTest, WithoutContextCatalogZeroWaitsForAnExplicitAttach) {
    // Takes back what SetUp did, so the run below finds no holder to attach catalog 0 to and logs
    // an error, but it still keeps the state.
    PresentationContext::SetActionManagerHolder(nullptr);
    auto move = std::make_shared<ZtMoveBy>(1.0f, glm::vec3(1, 0, 0));
    ZtActionExtension::RunAction(target.get(), move);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[MirelActionManagers]"));
    EXPECT_FALSE(Manager().IsAttached());
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_EQ(target->GetTransform().LocalPosition().x, 0.0f);
    // The waiting state starts only now. The first frame after this shows its start and the second
    // moves it by 0.5, so the time before the attach counts for nothing.
    MirelActionManagers::Instance().AttachDefault(holder.get());
    EXPECT_EQ(holder->Manager(), &Manager());
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_EQ(target->GetTransform().LocalPosition().x, 0.5f);
}

TEST_F(SchedulerTest, ARoutineCanAwaitARun) {
    struct Host : engine::Component {};
    auto* host = target->AddComponent<Host>();
    auto state = ZtActionExtension::RunAction(target.get(), std::make_shared<ZtDelayTime>(0.2f));
    bool resumed = false;
    // The state and the flag are parameters, not captures. A coroutine keeps its parameters in its
    // own frame, while captures live in the lambda object, a temporary that is gone after this
    // statement, before the routine resumes.
    host->StartRoutine([](std::shared_ptr<ZtActionState> s, bool& flag) -> engine::Routine {
        co_await WaitForAction(s);
        flag = true;
    }(state, resumed));
    // A round moves the action on and then steps the player so that the routine can look again.
    // Two rounds bring the delay to 0 and 0.1 s, short of 0.2 s; the third one below completes it.
    for (int i = 0; i < 2; ++i) {
        Frame(0.1f);
        player.Step(0.1);
    }
    EXPECT_FALSE(resumed);
    Frame(0.1f);
    player.Step(0.1);
    EXPECT_TRUE(resumed);
}

} // namespace
