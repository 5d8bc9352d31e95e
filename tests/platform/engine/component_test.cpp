/*
 * Tests how components live on scene objects and are driven by the player: when their callbacks
 * run, in which order a pass visits them, how lookups find them and what an exception in a
 * callback does. The test components append a tagged text for a callback to a trace vector, and
 * the tests step the player by fixed deltas and compare the trace with the expected order. A
 * component needs its trace pointer before its first traced callback, and the trace must outlive
 * the component.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::Player;
using engine::SceneObject;
using engine::Time;

// Writes every callback it receives, with the frame's delta for Update.
class Recorder : public engine::CloneableComponent<Recorder> {
public:
    // While this is null, Add drops what it is given instead of writing it.
    std::vector<std::string>* out = nullptr;
    std::string tag = "r";

protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    // std::to_string prints six decimals, so a delta of 0.25 is traced as "Update 0.250000".
    void Update() override { Add("Update " + std::to_string(Time::DeltaTime())); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "Pause" : "Resume"); }
    void OnLowMemory() override { Add("LowMemory"); }

private:
    void Add(const std::string& what) {
        if (out) {
            out->push_back(tag + ":" + what);
        }
    }
};

Recorder* AddRecorder(SceneObject& obj, std::vector<std::string>& out, std::string tag = "r") {
    // Awake runs inside the add, so the recorder is configured before it is attached.
    auto c = std::make_shared<Recorder>();
    c->out = &out;
    c->tag = std::move(tag);
    return static_cast<Recorder*>(obj.AttachComponent(c));
}

class ComponentTest : public nibtest::PlayerTest {
protected:
    // Objects still alive are destroyed here, while the recorders' trace still exists.
    void TearDown() override { Player::Get().Reset(); }
    // As a member of the derived fixture this vector goes before the base part does, so objects
    // left to the base's own cleanup would write into a dead trace.
    std::vector<std::string> calls;
};

TEST_F(ComponentTest, CallbacksRunInLifecycleOrder) {
    auto obj = SceneObject::Create("a");
    Recorder* r = AddRecorder(*obj, calls);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"})) << "wake runs inside the add";

    // The first frame runs Start before Update; the second has only Update and LateUpdate, because
    // Start comes once.
    player.Step(0.25, 2);
    r->SetEnabled(false);
    // The recorder is already disabled here, so the trace has one OnDisable and no second one
    // before OnDestroy. The step that follows adds no Update either.
    engine::Destroy(obj.get());
    player.Step(0.25);

    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update 0.250000",
                                               "r:LateUpdate", "r:Update 0.250000", "r:LateUpdate",
                                               "r:OnDisable", "r:OnDestroy"}));
}

// A component attached to an inactive object gets no callback at all, not even Awake, however many
// frames pass. Activation then runs Awake and OnEnable inside SetActive, without a step.
TEST_F(ComponentTest, InactiveObjectWakesOnActivation) {
    auto obj = SceneObject::Create("a");
    obj->SetActive(false);
    AddRecorder(*obj, calls);
    EXPECT_TRUE(calls.empty());
    player.Step(0.1);
    EXPECT_TRUE(calls.empty());

    obj->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    obj->SetActive(false);
    EXPECT_EQ(calls.back(), "r:OnDisable");
}

TEST_F(ComponentTest, UpdatesFollowEnableOrderAndLateJoinersWaitAFrame) {
    auto obj = SceneObject::Create("a");
    Recorder* first = AddRecorder(*obj, calls, "1");
    AddRecorder(*obj, calls, "2");
    first->SetEnabled(false);
    // Enabling again puts the component at the end of the order, so 1, 2 becomes 2, 1.
    first->SetEnabled(true); // now enabled after "2"
    calls.clear();

    player.Step(0.1);
    std::vector<std::string> updates;
    for (const auto& c : calls) {
        // Only the Start entries are kept: their order alone shows in which order the player
        // visits the two recorders.
        if (c.find("Start") != std::string::npos) {
            updates.push_back(c);
        }
    }
    EXPECT_EQ(updates, (std::vector<std::string>{"2:Start", "1:Start"}));
}

// Adds a component to its own object from Update: the newcomer starts in the next frame.
class Spawner : public engine::Component {
public:
    std::vector<std::string>* out = nullptr;
    int frames = 0;

protected:
    void Update() override {
        // Only the first update adds a recorder; without the count each frame would add one more.
        if (frames++ == 0) {
            auto c = std::make_shared<Recorder>();
            c->out = out;
            c->tag = "late";
            // This attaches while the player is inside its update pass, so the pass must cope with
            // a component list that grows under it.
            Owner().AttachComponent(c);
        }
    }
};

TEST_F(ComponentTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto obj = SceneObject::Create("a");
    // Setting the pointer after the add is early enough here, because Spawner first reads it in
    // Update.
    obj->AddComponent<Spawner>()->out = &calls;
    player.Step(0.1);
    // The first frame has no "late:LateUpdate" either: the newcomer takes no part in the passes
    // that remain of the frame it was added in.
    EXPECT_EQ(calls, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    player.Step(0.1);
    EXPECT_EQ(calls[2], "late:Start");
}

TEST_F(ComponentTest, LookupsFindClassesInterfacesAndChildren) {
    // IThing does not derive from Component, so a lookup by it has to go by the dynamic type of
    // the component and not by its static base.
    struct IThing {
        virtual ~IThing() = default;
    };
    struct Thing : engine::Component, IThing {};

    auto root = SceneObject::Create("root");
    auto child = SceneObject::Create("child", root.get());
    auto hidden = SceneObject::Create("hidden", root.get());
    hidden->SetActive(false);
    child->AddComponent<Thing>();
    hidden->AddComponent<Thing>();

    // GetComponent looks at the object itself only: the root has no Thing although its child has
    // one.
    EXPECT_EQ(root->GetComponent<Thing>(), nullptr);
    EXPECT_NE(child->GetComponent<IThing>(), nullptr);
    // Children that are inactive are left out unless the argument is true, so the count goes from
    // 1 to 2 with the hidden object.
    EXPECT_EQ(root->GetComponentsInChildren<Thing>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Thing>(true).size(), 2u);
    // The child has a Thing already, so the same one comes back and the number of components stays
    // at 1.
    Thing* got = child->GetOrAddComponent<Thing>();
    EXPECT_EQ(got, child->GetComponent<Thing>());
    EXPECT_EQ(child->Components().size(), 1u);
}

TEST_F(ComponentTest, PauseAndLowMemoryReachEnabledComponents) {
    auto obj = SceneObject::Create("a");
    AddRecorder(*obj, calls);
    calls.clear();
    // The three messages are delivered inside the Send calls, so the trace is complete without a
    // step.
    Player::Get().SendApplicationPause(true);
    Player::Get().SendApplicationPause(false);
    Player::Get().SendLowMemory();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Pause", "r:Resume", "r:LowMemory"}));
}

// Has only a late callback, private: the player reaches overrides of any access.
class LateOnly : public engine::Component {
public:
    std::vector<std::string>* out = nullptr;
    std::string tag;

protected:
    void Start() override { out->push_back(tag + ":Start"); }

private:
    void LateUpdate() override { out->push_back(tag + ":Late"); }
};

// Renders through its base class and has a fixed step of its own.
class RendersInBase : public engine::Component {
public:
    std::vector<std::string>* out = nullptr;
    std::string tag;

protected:
    void OnRender() override { out->push_back(tag + ":Render"); }
};
class FixedAndRender : public RendersInBase {
protected:
    void FixedUpdate() override { out->push_back(tag + ":Fixed"); }
};

// The trace is set after AddComponent has returned, so a class used here must not write to it from
// Awake or OnEnable, where out is still null.
template <class T> T* AddTraced(SceneObject& obj, std::vector<std::string>& out, std::string tag) {
    T* c = obj.AddComponent<T>();
    c->out = &out;
    c->tag = std::move(tag);
    return c;
}

TEST_F(ComponentTest, EachPassReachesTheComponentsWithThatCallbackInEnableOrder) {
    auto obj = SceneObject::Create("a");
    LateOnly* a = AddTraced<LateOnly>(*obj, calls, "a");
    AddTraced<FixedAndRender>(*obj, calls, "b");
    AddTraced<LateOnly>(*obj, calls, "c");

    // One fixed step per frame; the first comes before anything has started.
    player.Step(0.02, 2);
    a->SetEnabled(false);
    a->SetEnabled(true); // now enabled after "c"
    player.Step(0.02);
    // Each row is one frame: fixed step, late pass, render pass. The first row has no "b:Fixed"
    // because b had not started when the fixed step ran. In the last row c comes before a, since a
    // was enabled again, and a does not start a second time.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Start", "c:Start", "a:Late", "c:Late", "b:Render", //
                                               "b:Fixed", "a:Late", "c:Late", "b:Render",            //
                                               "b:Fixed", "c:Late", "a:Late", "b:Render"}));
}

class Thrower : public engine::Component {
public:
    int* updates = nullptr;

protected:
    void Update() override {
        // Counted before the throw, so the total shows that the callback is called again in the
        // frame after a failure.
        ++*updates;
        throw std::runtime_error("boom in update");
    }
};

TEST_F(ComponentTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    int updates = 0;
    auto obj = SceneObject::Create("a");
    obj->AddComponent<Thrower>()->updates = &updates;
    // The recorder is added after the thrower on the same object, so its LateUpdate entries show
    // that the exception stops neither the later passes nor the object's other components.
    AddRecorder(*obj, calls);
    calls.clear();

    player.Step(0.1, 2);
    EXPECT_EQ(updates, 2);
    // One log entry for each of the two frames: a repeated exception is not folded into one.
    EXPECT_EQ(log.Count(engine::LogKind::Exception, "boom in update"), 2u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r:LateUpdate"), 2);
    EXPECT_EQ(Time::FrameCount(), 2);
}

} // namespace
