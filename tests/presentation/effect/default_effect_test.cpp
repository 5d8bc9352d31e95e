/*
 * Exercises the life of an effect: a pooled request is filled in and handed to the module's Run,
 * which returns a state that is updated, stopped and given back to its pools one pass later. The
 * tests advance time with Pass, in updates of 0.5 s, and watch the state, the effect component and
 * the pool counts. Run takes over the request, so a test releases by hand only a request that it
 * did not run. States, requests and scene objects are all reused, so a handle kept after its
 * release can come to stand for a later run.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/errors.h"
#include "platform/engine/process_state.h"
#include "presentation/effect/effect_state.h"
#include "presentation/effect/fake_effect_state.h"
#include "presentation/effect/ui_effect_params.h"
#include "tests/presentation/effect/effect_fixture.h"

namespace {

using MirelFramework::EffectParams;
using MirelFramework::EffectState;
using MirelFramework::FakeEffectState;
using MirelFramework::FakeEffectStateFactory;
using MirelFramework::IEffectState;
using MirelFramework::MirelRef;
using nibtest::EffectTest;
using nibtest::RecordingRule;
using nibtest::TestEffect;

// IsStopped belongs to the support interface, so the state is cast to it first. The result is used
// unchecked: a state passed here must implement that interface, as the real and the fake ones do.
bool IsStopped(const std::shared_ptr<IEffectState>& state) {
    return std::dynamic_pointer_cast<MirelFramework::IEffectStateSupport>(state)->IsStopped();
}

class EffectRunTest : public EffectTest {
protected:
    // Returns the number of the update at which the state is found stopped, or 0 if it is still
    // running after max updates. The first Pass is not counted because it adds no running time, so
    // update n stands for n * 0.5 s on a new state. A state that has stopped before the count
    // begins reads as 1.
    int Updates(const std::shared_ptr<IEffectState>& state, int max = 8) {
        Pass();
        for (int n = 1; n <= max; ++n) {
            Pass();
            if (IsStopped(state)) {
                return n;
            }
        }
        return 0;
    }
};

TEST_F(EffectRunTest, DurationRulesDecideTheUpdateAtWhichTheEffectStops) {
    struct Case {
        float effectDuration;
        float ownDuration;
        bool destroyWithOwner;
        int stopsAtUpdate; // updates of 0.5 s; 0 = still running after 8
    };
    const Case cases[] = {
        {1.0f, -1.0f, false, 3}, // strictly greater: still running at 1.0 s, stopped at 1.5 s
        {0.0f, 1.0f, false, 3},  // 0 takes the effect's own duration
        {0.0f, -1.0f, false, 0}, // an endless effect runs until stopped
        {-1.0f, 1.0f, false, 0}, // below 0 means no limit, the own duration is not taken
        {0.0f, 1.0f, true, 0},   // destroy-with-owner ignores the own duration
        {1.0f, -1.0f, true, 3},  // a positive duration still applies with an owner
    };
    auto owner = engine::SceneObject::Create("owner");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.effectDuration << " own " << c.ownDuration << " dwo " << c.destroyWithOwner);
        // The duration is set on the prototype, and purging the pool makes the next run build a
        // new object from it. A pooled object would still carry the duration of the previous case.
        proto->GetComponent<TestEffect>()->ownDuration = c.ownDuration;
        pool->Purge();
        auto config = EffectParams::Create(kFx);
        config->Bind(&owner->GetTransform()).Duration(c.effectDuration).DestroyWithOwner(c.destroyWithOwner);
        auto state = module->Run(config);
        EXPECT_EQ(Updates(state), c.stopsAtUpdate);
        // Endless cases are still running here. The stop and the pass after it return the object
        // to the pool, where the next round can purge it.
        state->Stop();
        Pass();
    }
}

TEST_F(EffectRunTest, DelayStopOfZeroOrLessStopsAtTheNextUpdateForRealAndFakeStates) {
    auto fake = std::make_shared<FakeEffectStateFactory>(pools);
    for (const float delay : {0.0f, -1.0f}) {
        for (const bool useFake : {false, true}) {
            SCOPED_TRACE(testing::Message() << delay << (useFake ? " fake" : " real"));
            auto config = EffectParams::Create(kFx);
            if (useFake) {
                config->Factory(fake);
            }
            auto state = module->Run(config);
            // Called before the first pass, so the delay counts from zero. The stop test is
            // strict: with a delay of 0 the state stops once 0.5 s has elapsed, which is the first
            // counted update.
            state->DelayStop(delay);
            EXPECT_EQ(Updates(state), 1);
            Pass();
        }
    }
    // Later in the run the delay counts from the time already elapsed.
    auto state = module->Run(EffectParams::Create(kFx));
    Pass();
    Pass();
    state->DelayStop(1.0f); // at 0.5 s: stops once more than 1.5 s have elapsed
    // The uncounted pass brings the elapsed time to 1.0 s and the first counted one to 1.5 s,
    // which is not more than the limit. The second reaches 2.0 s and stops.
    EXPECT_EQ(Updates(state), 2);
}

TEST_F(EffectRunTest, FollowsTheOwnerUnlessDontFollowOrDetached) {
    auto owner = engine::SceneObject::Create("owner");
    owner->GetTransform().SetPosition({1, 2, 3});
    const glm::vec3 offset{0, 1, 0};
    auto followConfig = EffectParams::Create(kFx);
    followConfig->Bind(&owner->GetTransform()).Offset(offset);
    auto follow = module->Run(followConfig);
    auto stayConfig = EffectParams::Create(kFx);
    // The fixed position replaces the owner's as the base but the offset still applies: (9, 9, 9)
    // + (0, 1, 0) = (9, 10, 9).
    stayConfig->Bind(&owner->GetTransform()).DontFollow({9, 9, 9}).Offset(offset);
    auto stay = module->Run(stayConfig);
    auto detachConfig = EffectParams::Create(kFx);
    detachConfig->Bind(&owner->GetTransform()).Offset(offset);
    auto detached = module->Run(detachConfig);
    // Detaching directly after Run keeps the position that Run already gave the effect, (1, 3, 3),
    // whatever the owner does later.
    detached->Detach();
    EXPECT_EQ(ViewPos(follow), glm::vec3(1, 3, 3));
    EXPECT_EQ(ViewPos(stay), glm::vec3(9, 10, 9));
    EXPECT_EQ(follow->Owner(), &owner->GetTransform());

    Pass();
    owner->GetTransform().SetPosition({5, 5, 5});
    Pass();
    EXPECT_EQ(ViewPos(follow), glm::vec3(5, 6, 5));
    EXPECT_EQ(ViewPos(stay), glm::vec3(9, 10, 9));
    EXPECT_EQ(ViewPos(detached), glm::vec3(1, 3, 3));

    // Path after DontFollow follows again.
    auto again = EffectParams::Create(kFx);
    again->DontFollow({9, 9, 9}).Path(kFx);
    EXPECT_FALSE(again->IsDontFollow);
    // This request was not run, so nothing else would give it back to the pool.
    MirelRef::Release(again);
}

TEST_F(EffectRunTest, AnInactiveOwnerStopsOnlyEffectsThatLiveWithIt) {
    auto owner = engine::SceneObject::Create("owner");
    auto withOwner = EffectParams::Create(kFx);
    withOwner->Bind(&owner->GetTransform()).DestroyWithOwner(true);
    auto bound = module->Run(withOwner);
    auto loose = EffectParams::Create(kFx);
    loose->Bind(&owner->GetTransform());
    auto free = module->Run(loose);
    Pass();
    // The owner moves and goes inactive before the next pass. If the loose effect still followed
    // an inactive owner, it would show up at x = 2.
    owner->GetTransform().SetPosition({2, 0, 0});
    owner->SetActive(false);
    Pass();
    EXPECT_TRUE(IsStopped(bound));
    EXPECT_EQ(EffectOf(bound)->stops, 1);
    EXPECT_FALSE(IsStopped(free));
    EXPECT_EQ(ViewPos(free), glm::vec3(0.0f)); // left where it was
    // Losing the owner altogether must not end the loose effect either.
    engine::DestroyImmediate(owner.get());
    Pass();
    EXPECT_FALSE(IsStopped(free));
}

TEST_F(EffectRunTest, WithoutAnOwnerTheEffectFollowsTheModuleRoot) {
    hostRoot->GetTransform().SetPosition({4, 0, 0});
    auto config = EffectParams::Create(kFx);
    config->Offset({0, 0, 1});
    auto state = module->Run(config);
    EXPECT_EQ(state->Owner(), module->Root());
    EXPECT_EQ(module->Root()->Parent(), &hostRoot->GetTransform());
    EXPECT_EQ(ViewPos(state), glm::vec3(4, 0, 1));
    Pass();
    // Only the host root is moved. The module root is its child, so the effect ends at (0, 7, 0) +
    // (0, 0, 1).
    hostRoot->GetTransform().SetPosition({0, 7, 0});
    Pass();
    EXPECT_EQ(ViewPos(state), glm::vec3(0, 7, 1));
}

TEST_F(EffectRunTest, StopCallbacksRunInOrderAtTheStopAndAtOnceOnAStoppedHandle) {
    auto fake = std::make_shared<FakeEffectStateFactory>(pools);
    for (const bool useFake : {false, true}) {
        SCOPED_TRACE(useFake ? "fake" : "real");
        std::vector<int> calls;
        auto config = EffectParams::Create(kFx);
        if (useFake) {
            config->Factory(fake);
        }
        auto state = module->Run(config);
        state->WhenStop([&] { calls.push_back(1); }).WhenStop([&] { calls.push_back(2); });
        state->Stop();
        EXPECT_EQ(calls, (std::vector<int>{1, 2}));
        // A second Stop has no effect: the callbacks have run once and are not called again.
        state->Stop();
        EXPECT_EQ(calls.size(), 2u);
        // Has to come before the pass below, which releases the state; until then the handle still
        // refers to this stopped run and the callback is called at once.
        state->WhenStop([&] { calls.push_back(3); });
        EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
        Pass();
    }
}

TEST_F(EffectRunTest, AStoppedEffectIsReleasedOnePassLaterWithObjectAndRequestBackInTheirPools) {
    auto config = EffectParams::Create(kFx);
    auto state = module->Run(config);
    auto* effectState = dynamic_cast<EffectState*>(state.get());
    // Kept as a raw pointer so the object can be checked after the release, when it is back in the
    // pool and inactive but not destroyed.
    engine::SceneObject* go = effectState->EffectGo();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(EffectOf(state)->plays, 1);
    EXPECT_EQ(pool->SpawnCount(), 1);
    Pass();
    EXPECT_EQ(module->RunningCount(), 1);
    state->Stop();
    EXPECT_EQ(EffectOf(state)->detaches, 1);
    EXPECT_EQ(pool->SpawnCount(), 1); // nothing is given back at the stop itself
    Pass();
    EXPECT_EQ(module->RunningCount(), 0);
    EXPECT_EQ(pool->PooledCount(), 1);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(MirelRef::PoolOf(typeid(EffectState)).SpawnCount(), 0);
    EXPECT_EQ(MirelRef::PoolOf(typeid(EffectParams)).SpawnCount(), 0);
    // The next run reuses all three.
    auto reused = EffectParams::Create(kFx);
    // The same request comes back with its rules and its owner cleared, so settings from one run
    // do not leak into the next.
    EXPECT_EQ(reused, config);
    EXPECT_TRUE(reused->RuleIds.empty());
    EXPECT_FALSE(reused->Owner);
    auto next = module->Run(reused);
    EXPECT_EQ(next, state);
    EXPECT_EQ(dynamic_cast<EffectState*>(next.get())->EffectGo(), go);
}

TEST_F(EffectRunTest, AnObjectDestroyedWhileRunningIsReportedAtRelease) {
    auto state = module->Run(EffectParams::Create(kFx));
    Pass();
    engine::DestroyImmediate(dynamic_cast<EffectState*>(state.get())->EffectGo());
    Pass(); // no effect component any more: stops
    EXPECT_TRUE(IsStopped(state));
    Pass();
    // The release finds the object gone and logs the path. There is nothing left to give back,
    // hence the empty pool below.
    EXPECT_TRUE(log.Contains("[EffectState] ") && log.Contains("path=>" + std::string(kFx)));
    EXPECT_EQ(pool->PooledCount(), 0);
}

TEST_F(EffectRunTest, RulesAreAppliedAndResetOnlyForChangedBitsAcrossPoolReuse) {
    std::vector<std::string> calls;
    const int glow = module->RegisterRule(std::make_shared<RecordingRule>("glow", &calls));
    const int tint = module->RegisterRule(std::make_shared<RecordingRule>("tint", &calls));
    // Starts a run with the given rules and sees it through to its release, so that the next call
    // gets the same scene object from the pool. That reuse is what lets the calls below show the
    // rules left over from the run before.
    auto runOnce = [&](std::vector<int> rules) {
        auto config = EffectParams::Create(kFx);
        for (const int id : rules) {
            config->UseRule(id);
        }
        auto state = module->Run(config);
        state->Stop();
        Pass();
        Pass();
    };
    runOnce({glow});
    // Naming a rule twice sets the same bit, and that bit is already on from the first run, so
    // nothing is called.
    runOnce({glow, glow});
    EXPECT_EQ(calls, (std::vector<std::string>{"glow+"}));
    // The object's rules go from bit 0 to bit 1. Both bits differ, so glow is reset and tint is
    // applied.
    runOnce({tint});
    EXPECT_EQ(calls, (std::vector<std::string>{"glow+", "glow-", "tint+"}));
    // An empty rule set still clears what the pooled object carries, here tint.
    runOnce({});
    EXPECT_EQ(calls, (std::vector<std::string>{"glow+", "glow-", "tint+", "tint-"}));
    EXPECT_EQ(pool->PooledCount(), 1); // one object served every run
}

TEST_F(EffectRunTest, RuleRegistrationIsDeduplicatedByName) {
    std::vector<std::string> calls;
    EXPECT_EQ(module->RegisterRule(std::make_shared<RecordingRule>("glow", &calls)), 0);
    EXPECT_EQ(module->RegisterRule(std::make_shared<RecordingRule>("tint", &calls)), 1);
    auto twin = std::make_shared<RecordingRule>("glow", &calls);
    // A rule with a known name gets the existing id back, and the first instance stays registered.
    // Ids count up from 0, so with two rules both -1 and 2 are out of range and give null.
    EXPECT_EQ(module->RegisterRule(twin), 0);
    EXPECT_EQ(module->RuleCount(), 2);
    EXPECT_NE(module->GetRule(0), twin.get());
    EXPECT_EQ(module->GetRule(-1), nullptr);
    EXPECT_EQ(module->GetRule(2), nullptr);
    // The bit number wraps at 32: 33 gives the same bit as 1. Rules whose ids are 32 apart would
    // share a bit.
    EXPECT_EQ(MirelFramework::EffectRuleBit(33), MirelFramework::EffectRuleBit(1));
    EXPECT_EQ(MirelFramework::EffectRuleBit(31), 0x80000000u);
}

TEST_F(EffectRunTest, ARunThatCannotBeMadeGivesBackWhatItTookThenThrows) {
    // A prototype without an effect component: its pool can spawn an object, but the run then
    // fails. The other case fails earlier, for want of a pool.
    auto bare = engine::SceneObject::Create("Bare");
    bare->SetActive(false);
    const std::string barePath = "Assets/Fx/Bare.prefab";
    auto barePool = AddPool(barePath, bare);
    struct Case {
        std::string path;
        std::string says;
    };
    const Case cases[] = {{barePath, "IEffect"}, {"Assets/Fx/Unknown.prefab", "pool"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto config = EffectParams::Create(c.path);
        try {
            module->Run(config);
            ADD_FAILURE() << "no error";
        } catch (const engine::InvalidOperationError& e) {
            // The message has to begin with the fixed prefix and end with the path; the part that
            // names the cause differs between the two cases.
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("EffectState Init error, ", 0), 0u) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_TRUE(message.ends_with("path: " + c.path)) << message;
        }
        // By the time the error arrives, the state and the request are already back in their
        // pools, so the test must not use or release config again.
        EXPECT_EQ(MirelRef::PoolOf(typeid(EffectState)).SpawnCount(), 0);
        EXPECT_EQ(MirelRef::PoolOf(typeid(EffectParams)).SpawnCount(), 0);
        Pass();
        EXPECT_EQ(module->RunningCount(), 0);
    }
    // The object spawned for the bare case was given back before the throw, which leaves it pooled
    // and not counted as in use.
    EXPECT_EQ(barePool->SpawnCount(), 0);
    EXPECT_EQ(barePool->PooledCount(), 1);
}

TEST_F(EffectRunTest, FakeStatesTakeTheTemplatesDurationAndSpawnNothing) {
    // Set on the prototype, since a fake state spawns no object and has only the template to take
    // a duration from.
    proto->GetComponent<TestEffect>()->ownDuration = 1.0f;
    auto fake = std::make_shared<FakeEffectStateFactory>(pools);
    EXPECT_EQ(fake->Name(), "Fake");
    EXPECT_EQ(module->DefaultStateFactory()->Name(), "Real");
    auto config = EffectParams::Create(kFx);
    config->Factory(fake);
    auto state = module->Run(config);
    EXPECT_EQ(state->Effect(), nullptr);
    EXPECT_EQ(dynamic_cast<FakeEffectState*>(state.get())->PoolId().desc, kFx);
    EXPECT_EQ(pool->SpawnCount(), 0);
    // Same timing as a real state with a duration of 1 s: the third update, at 1.5 s, is the first
    // one past it.
    EXPECT_EQ(Updates(state), 3);
    Pass();
    EXPECT_EQ(MirelRef::PoolOf(typeid(FakeEffectState)).SpawnCount(), 0);
    EXPECT_EQ(MirelRef::PoolOf(typeid(EffectParams)).SpawnCount(), 0);

    auto limited = EffectParams::Create(kFx);
    limited->Factory(fake).Duration(0.5f);
    // The request's own 0.5 s wins over the template's 1 s. The limit is not exceeded at 0.5 s,
    // only at 1.0 s, so the state stops at update 2.
    EXPECT_EQ(Updates(module->Run(limited)), 2);
}

TEST(EffectParamsTest, ResetRequestsAreFreshIncludingTheirSubclassFields) {
    // There is no effect fixture here, so the test clears the process-wide state itself, before
    // and after, to keep its pooled requests apart from other tests.
    engine::ResetProcessState();
    auto match = MirelFramework::MatchEffectParams::Create("a");
    EXPECT_EQ(match->Skin, -1);
    match->UseSkin(3).UseRule(0).Duration(2.0f);
    // Rule 0 is the lowest bit, so the status is 1.
    EXPECT_EQ(match->RuleStatus(), 1u);
    MirelRef::Release(match);
    auto again = MirelFramework::MatchEffectParams::Create("b");
    // The pool hands out the released object again, so the defaults checked below show a reset and
    // not a new object.
    EXPECT_EQ(again, match);
    EXPECT_EQ(again->Skin, -1);
    EXPECT_EQ(again->EffectDuration, 0.0f);
    EXPECT_TRUE(again->RuleIds.empty());

    auto ui = MirelFramework::UIEffectParams::Create("c");
    ui->SetMaskRect({1, 2, 3, 4});
    EXPECT_TRUE(ui->Masked);
    MirelRef::Release(ui);
    // Reading after the release works because the pool keeps the object. The fields are already
    // cleared, so the reset happens on release and not on the next Create.
    EXPECT_FALSE(ui->Masked);
    EXPECT_EQ(ui->MaskRect, glm::vec4(0.0f));
    engine::ResetProcessState();
}

} // namespace
