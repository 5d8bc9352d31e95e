/*
 * Exercises the DefaultEvent bus together with the message pools of MirelRef. Fire queues a
 * message for a pass of a later engine frame, where the newest goes first, while FireNow delivers
 * inside the call. After delivery a message is released, which resets it and returns it to the
 * pool of its type, so the tests watch both the listeners' records and the pool counts. The pools
 * are static state shared between tests, hence the clearing before and after each one. Time moves
 * through the stepped player, and the current frame decides what a pass may deliver.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/event/default_event.h"
#include "framework/event/generic_msg.h"
#include "framework/event/life_cycle_event.h"
#include "framework/host/mirel_components.h"
#include "framework/host/mirel_env.h"
#include "framework/host/mirel_envs.h"
#include "framework/pool/mirel_ref.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using MirelFramework::DefaultEvent;
using MirelFramework::GenericMsg;
using MirelFramework::IMirelEvent;
using MirelFramework::IMirelMsg;
using MirelFramework::LifeCycleEvent;
using MirelFramework::LifeCycleEventType;
using MirelFramework::MirelRef;

// A message that remembers its sender-given id until it is released.
class Ping : public IMirelMsg {
public:
    int id = 0;
    // Not cleared on release, so it keeps counting when the pool hands the same object out again.
    int releases = 0;
    void OnRelease() override {
        id = 0;
        ++releases;
    }
};
// Both inherit everything from Ping, yet each is a type of its own to the bus and the pools.
class DerivedPing : public Ping {};
class Pong : public Ping {};

template <class T> using Listener = IMirelEvent::Listener<T>;

// The id is set after Spawn because a message from the pool comes back with the 0 that its last
// release left.
std::shared_ptr<Ping> MakePing(int id) {
    auto msg = MirelRef::Spawn<Ping>();
    msg->id = id;
    return msg;
}

template <class T> std::size_t FreeIn() {
    return MirelRef::PoolOf(typeid(T)).Count();
}

class DefaultEventTest : public nibtest::PlayerTest {
protected:
    void SetUp() override { MirelRef::ClearAll(); }
    void TearDown() override { MirelRef::ClearAll(); }

    // Ends the current engine frame and runs the bus pass of the next one.
    void NextFrame() {
        // The step must come first: a pass leaves messages of the current frame queued, so without
        // it those just fired would not be due.
        player.Step();
        bus->Update(1.0f / 60.0f);
    }
    // A listener of Ping that records the ids it sees.
    Listener<Ping> Recorder() {
        return Listener<Ping>([this](Ping& p) { seen.push_back(p.id); });
    }

    std::shared_ptr<DefaultEvent> bus = std::make_shared<DefaultEvent>();
    std::vector<int> seen;
};

// Runs a callback in its Update.
class Sender : public engine::Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
};

TEST_F(DefaultEventTest, FiredMessagesArriveInTheNextEngineFrameNewestFirst) {
    MirelFramework::MirelEnv env("events");
    auto event = env.AddModule<IMirelEvent>(bus);
    auto root = engine::SceneObject::Create("root");
    env.Initialize(root.get());
    std::vector<std::int64_t> deliveredIn;
    event->AddListener(Listener<Ping>([&](Ping& p) {
        seen.push_back(p.id);
        deliveredIn.push_back(engine::Time::FrameCount());
    }));

    // The sender updates before the host, so the bus passes after the Fire calls in the same frame.
    auto sender = engine::SceneObject::Create("sender")->AddComponent<Sender>();
    root->AddComponent<MirelFramework::DummyBehaviour>()->Init([&env](float dt) { env.Update(dt); });
    std::int64_t firedIn = -1;
    sender->onUpdate = [&] {
        firedIn = engine::Time::FrameCount();
        for (int id : {1, 2, 3}) {
            event->Fire(MakePing(id));
        }
        sender->onUpdate = nullptr;
    };

    // In the first step the Fire calls and the pass share one frame, so nothing is delivered and
    // nothing is back in the pool.
    player.Step();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(FreeIn<Ping>(), 0u);
    player.Step();
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(deliveredIn, (std::vector<std::int64_t>(3, firedIn + 1)));
    EXPECT_EQ(FreeIn<Ping>(), 3u); // each went back to its pool, reset
    EXPECT_EQ(MirelRef::Spawn<Ping>()->id, 0);
    env.Shutdown();
}

TEST_F(DefaultEventTest, MessagesFiredDuringThePassWaitForALaterFrame) {
    bus->AddListener(Listener<Ping>([this](Ping& p) {
        seen.push_back(p.id);
        // Each delivery queues the next id up to 3, so the chain stops by itself after three
        // messages.
        if (p.id < 3) {
            bus->Fire(MakePing(p.id + 1));
        }
    }));
    bus->Fire(MakePing(1));
    bus->Update(0.0f);
    EXPECT_TRUE(seen.empty()); // same engine frame
    NextFrame();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // Message 2 was fired in this very frame, so another pass must not pick it up.
    bus->Update(0.0f); // a second pass in the same frame
    EXPECT_EQ(seen, (std::vector<int>{1}));
    NextFrame();
    NextFrame();
    NextFrame();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(DefaultEventTest, APassDeliversEarlierFramesOnlyAndKeepsTheRestInOrder) {
    bus->AddListener(Recorder());
    bus->Fire(MakePing(1));
    bus->Fire(MakePing(2));
    player.Step();
    bus->Fire(MakePing(3));
    bus->Fire(MakePing(4));
    bus->Update(0.0f);
    // Only 1 and 2 are from an earlier frame. The reversal applies within a pass: 3 and 4 stay
    // queued and later come out as 4, 3.
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
    NextFrame();
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 4, 3}));
}

// A message whose reset fails once.
class BadRelease : public Ping {
public:
    void OnRelease() override {
        // The base runs first so that releases is 1 on the first release, which throws; later ones
        // pass.
        Ping::OnRelease();
        if (releases == 1) {
            throw std::runtime_error("reset failed");
        }
    }
};

TEST_F(DefaultEventTest, AReleaseThatThrowsLeavesTheOlderMessagesForTheNextPass) {
    bus->AddListener(Recorder());
    bus->AddListener(Listener<BadRelease>([this](BadRelease&) { seen.push_back(-1); }));
    bus->Fire(MakePing(1));
    bus->Fire(MirelRef::Spawn<BadRelease>());
    bus->Fire(MakePing(2));
    player.Step();
    // Delivery runs 2, then the BadRelease, whose reset throws out of Update; unlike a listener's
    // exception, the bus lets it through. Message 1 is still queued and the BadRelease is not
    // delivered again, so the next pass adds just 1.
    EXPECT_THROW(bus->Update(0.0f), std::runtime_error);
    EXPECT_EQ(seen, (std::vector<int>{2, -1}));
    NextFrame();
    EXPECT_EQ(seen, (std::vector<int>{2, -1, 1}));
    EXPECT_EQ(FreeIn<Ping>(), 2u);
}

TEST_F(DefaultEventTest, ThrowingListenerIsLoggedEndsDeliveryAndTheMessageIsStillReleased) {
    int secondCalls = 0;
    bus->AddListener(Listener<Ping>([](Ping&) { throw std::runtime_error("listener broke"); }));
    bus->AddListener(Listener<Ping>([&](Ping&) { ++secondCalls; }));
    auto msg = MakePing(1);
    bus->FireNow(msg);
    EXPECT_EQ(log.Count(engine::LogKind::Exception, "listener broke"), 1u);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(msg->releases, 1);
    EXPECT_EQ(FreeIn<Ping>(), 1u);

    // The same holds for queued delivery, and the bus stays usable.
    bus->Fire(MakePing(2));
    NextFrame();
    EXPECT_EQ(log.Count(engine::LogKind::Exception, "listener broke"), 2u);
    EXPECT_EQ(secondCalls, 0);
    // Still 1, since MakePing(2) took the pooled object and its release put it back.
    EXPECT_EQ(FreeIn<Ping>(), 1u);
}

TEST_F(DefaultEventTest, ListenersChangedDuringDeliveryTakeEffectWithTheNextMessage) {
    std::vector<std::string> calls;
    Listener<Ping> late([&](Ping& p) { calls.push_back("late" + std::to_string(p.id)); });
    Listener<Ping> second([&](Ping& p) { calls.push_back("second" + std::to_string(p.id)); });
    Listener<Ping> first([&](Ping& p) {
        calls.push_back("first" + std::to_string(p.id));
        // The change is made while message 1 is being delivered: second still gets it and late
        // does not. Message 2 then goes to first and late.
        if (p.id == 1) {
            bus->RemoveListener(second);
            bus->AddListener(late);
        }
    });
    bus->AddListener(first);
    bus->AddListener(second);

    bus->FireNow(MakePing(1));
    bus->FireNow(MakePing(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1", "first2", "late2"}));
}

TEST_F(DefaultEventTest, RemoveListenerTakesTheLastOccurrenceByIdentity) {
    struct Counter {
        int hits = 0;
        void OnPing(Ping&) { ++hits; }
    } counter;
    // Identity comes from the object and the method, so a separate Bind call with the same pair
    // makes an equal listener.
    const auto bound = Listener<Ping>::Bind(&counter, &Counter::OnPing);
    bus->AddListener(bound);
    bus->AddListener(Listener<Ping>::Bind(&counter, &Counter::OnPing)); // same identity, runs twice
    bus->FireNow(MakePing(1));
    EXPECT_EQ(counter.hits, 2);

    // Removes one of the two entries, so each later message adds a single hit: 2, then 3, then 4.
    bus->RemoveListener(bound);
    bus->FireNow(MakePing(2));
    EXPECT_EQ(counter.hits, 3);
    bus->RemoveListener(Listener<Ping>([](Ping&) {})); // unknown identity: no effect
    bus->RemoveListener(Listener<Pong>([](Pong&) {})); // type without entry: no effect
    bus->FireNow(MakePing(3));
    EXPECT_EQ(counter.hits, 4);
}

TEST_F(DefaultEventTest, ReleaseDependsOnWhetherTheTypeEverHadAListener) {
    // Adding and removing leaves an empty entry for Ping, while Pong never gets one; the loop
    // compares the two through FireNow and Fire.
    const auto removed = Recorder();
    bus->AddListener(removed);
    bus->RemoveListener(removed);

    for (bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "Fire" : "FireNow");
        auto listenedOnce = MakePing(1);
        auto neverListened = MirelRef::Spawn<Pong>();
        if (queued) {
            bus->Fire(listenedOnce);
            bus->Fire(neverListened);
            NextFrame();
        } else {
            bus->FireNow(listenedOnce);
            bus->FireNow(neverListened);
        }
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(listenedOnce->releases, 1);  // an emptied entry still releases
        EXPECT_EQ(neverListened->releases, 0); // no entry: ownership stays with the sender
        EXPECT_EQ(FreeIn<Pong>(), 0u);
        // Without this the second round would reuse the Ping from the pool with releases already
        // at 1.
        MirelRef::ClearAll();
    }
}

TEST_F(DefaultEventTest, MessagesReachOnlyListenersOfTheirExactType) {
    bus->AddListener(Recorder());
    int derivedSeen = 0;
    bus->AddListener(Listener<DerivedPing>([&](DerivedPing&) { ++derivedSeen; }));
    auto derived = MirelRef::Spawn<DerivedPing>();
    derived->id = 5;
    bus->FireNow(derived);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(derivedSeen, 1);
    EXPECT_EQ(FreeIn<DerivedPing>(), 1u);
    EXPECT_EQ(FreeIn<Ping>(), 0u);
}

TEST_F(DefaultEventTest, AfterShutdownEveryCallIsIgnored) {
    bus->AddListener(Recorder());
    auto queued = MakePing(1);
    bus->Fire(queued);
    // Shutdown empties the queue without delivering or releasing, so the message does not return
    // to the pool.
    bus->Shutdown();
    EXPECT_EQ(queued->releases, 0); // dropped, not released

    bus->AddListener(Recorder());
    auto now = MakePing(2);
    bus->FireNow(now);
    bus->Fire(MakePing(3));
    NextFrame();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(now->releases, 0);
    EXPECT_EQ(FreeIn<Ping>(), 0u);
}

TEST_F(DefaultEventTest, ShutdownByAListenerDuringThePassDropsTheRest) {
    bus->AddListener(Listener<Ping>([this](Ping& p) {
        seen.push_back(p.id);
        bus->Shutdown();
    }));
    auto older = MakePing(1);
    bus->Fire(older);
    bus->Fire(MakePing(2));
    // Message 2 is the newest and runs first; its listener shuts the bus down, so the older one is
    // not released and is not delivered in this frame or the next.
    NextFrame();
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(older->releases, 0);
    NextFrame();
    EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST_F(DefaultEventTest, GenericMessagesComeFromThePoolAndAreResetOnRelease) {
    std::vector<std::string> got;
    bus->AddListener(
        Listener<GenericMsg<int>>([&](GenericMsg<int>& m) { got.push_back(std::to_string(m.field1)); }));
    bus->AddListener(Listener<GenericMsg<std::string, bool>>(
        [&](GenericMsg<std::string, bool>& m) { got.push_back(m.field1 + (m.field2 ? "+" : "-")); }));
    bus->AddListener(
        Listener<GenericMsg<int, std::string, double>>([&](GenericMsg<int, std::string, double>& m) {
            got.push_back(std::to_string(m.field1) + m.field2 + std::to_string(m.field3));
        }));

    // Create picks the message type from its arguments, so they must match the listeners' field
    // types; that is why a std::string is passed and not a bare literal.
    auto one = GenericMsg<>::Create(7);
    auto two = GenericMsg<>::Create(std::string("on"), true);
    auto three = GenericMsg<>::Create(1, std::string("x"), 0.5);
    bus->FireNow(one);
    bus->FireNow(two);
    bus->FireNow(three);
    EXPECT_EQ(got, (std::vector<std::string>{"7", "on+", "1x0.500000"}));
    // The listeners read the values before the release; the pointers held here see the fields back
    // at their defaults afterwards.
    EXPECT_EQ(one->field1, 0);
    EXPECT_EQ(two->field1, "");
    EXPECT_FALSE(two->field2);
    EXPECT_EQ(three->field3, 0.0);
    EXPECT_EQ(GenericMsg<>::Create(8), one); // reused from its pool
}

TEST_F(DefaultEventTest, LifeCycleEventsAreDeliveredAtOnceAndKeepTheirType) {
    std::vector<LifeCycleEventType> got;
    bus->AddListener(Listener<LifeCycleEvent>([&](LifeCycleEvent& e) { got.push_back(e.Type()); }));
    // Made with make_shared and not with Spawn, yet it ends in a pool after delivery. Its Type is
    // unchanged by the release.
    auto exit = std::make_shared<LifeCycleEvent>(LifeCycleEventType::ApplicationExit);
    bus->FireNow(std::make_shared<LifeCycleEvent>(LifeCycleEventType::ApplicationPause));
    bus->FireNow(exit);
    EXPECT_EQ(got, (std::vector<LifeCycleEventType>{LifeCycleEventType::ApplicationPause,
                                                    LifeCycleEventType::ApplicationExit}));
    EXPECT_EQ(exit->Type(), LifeCycleEventType::ApplicationExit);
    EXPECT_EQ(FreeIn<LifeCycleEvent>(), 2u);
}

} // namespace
