/*
 * Covers the life of scene objects: creation, deferred and immediate destruction, scene loads,
 * cloning, parenting and activity. Objects belong to a global player that the fixture steps, and
 * Ref handles show whether an object counts as alive even while a shared pointer still holds its
 * memory. Small components count their callbacks, so the tests can tell when and how often they
 * wake or are destroyed.
 */
#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::Player;
using engine::Ref;
using engine::SceneObject;

// Counts its own callbacks. The counts are ordinary fields, so cloning copies them along with
// value, and a clone starts from the original's numbers.
class Counter : public engine::CloneableComponent<Counter> {
public:
    int value = 0;
    int awakes = 0;
    int destroys = 0;

protected:
    void Awake() override { ++awakes; }
    void OnDestroy() override { ++destroys; }
};

// steps must be set before Begin, because the first pass of Loop runs inside StartRoutine and
// writes through the pointer.
class Looper : public engine::Component {
public:
    int* steps = nullptr;
    void Begin() { StartRoutine(Loop()); }

private:
    engine::Routine Loop() {
        for (;;) {
            ++*steps;
            co_await engine::NextFrame();
        }
    }
};

using SceneObjectTest = nibtest::PlayerTest;

TEST_F(SceneObjectTest, DeferredDestroyReadsAliveUntilTheEndOfTheFrame) {
    auto root = SceneObject::Create("root");
    auto child = SceneObject::Create("child", root.get());
    Counter* counter = child->AddComponent<Counter>();
    int steps = 0;
    auto* looper = child->AddComponent<Looper>();
    looper->steps = &steps;
    looper->Begin();
    // The locals root and child keep the memory alive throughout, so these handles test the
    // destroyed state, not freed memory.
    Ref<SceneObject> rootRef(root);
    Ref<SceneObject> childRef(child);
    Ref<Counter> counterRef(counter);

    engine::Destroy(root.get());
    EXPECT_TRUE(rootRef) << "deferred while playing";
    EXPECT_TRUE(counterRef);
    player.Step(0.1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef) << "children go with their object";
    EXPECT_FALSE(counterRef) << "components go with their object";
    EXPECT_EQ(counter->destroys, 1) << "memory still held here, callback ran once";
    // Taken after the frame of the destroy, since the routine may still run in that frame; only
    // later frames must add nothing.
    const int stepsAtDestroy = steps;
    player.Step(0.1, 3);
    EXPECT_EQ(steps, stepsAtDestroy) << "routines stop with their owner";
    EXPECT_TRUE(Player::Get().RootObjects().empty());
}

TEST_F(SceneObjectTest, DestroyIsImmediateWhenNotPlaying) {
    engine::Application::SetIsPlaying(false);
    auto obj = SceneObject::Create("a");
    Ref<SceneObject> ref(obj);
    // Outside play there is no end of frame to wait for, so the handle reads dead without a Step.
    engine::Destroy(obj.get());
    EXPECT_FALSE(ref);
}

TEST_F(SceneObjectTest, KeptObjectSurvivesSceneLoad) {
    auto kept = SceneObject::Create("kept");
    auto child = SceneObject::Create("keptChild", kept.get());
    auto dropped = SceneObject::Create("dropped");
    // Called on the child, yet the whole tree under "kept" survives, because the mark goes to the
    // root.
    Player::Get().DontDestroyOnLoad(*child); // marks the root
    Ref<SceneObject> keptRef(kept), droppedRef(dropped);

    // Moves the clock on first, so that the level time of 0.0 below can only come from the load.
    player.Step(0.5);
    // The load takes effect inside the call: the checks follow without another frame.
    Player::Get().LoadScene("Next");
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(droppedRef);
    EXPECT_EQ(Player::Get().ActiveSceneName(), "Next");
    EXPECT_DOUBLE_EQ(engine::Time::TimeSinceLevelLoad(), 0.0);
    // FindObject takes a path of names separated by slashes, starting at a root.
    EXPECT_EQ(Player::Get().FindObject("kept/keptChild"), child.get());
}

TEST_F(SceneObjectTest, SceneBuilderRunsOnLoad) {
    // The builder drops the pointer Create returns, so the object stays alive only because the
    // player holds it.
    Player::Get().RegisterSceneBuilder("Start", [] { SceneObject::Create("loader"); });
    Player::Get().LoadScene("Start");
    ASSERT_NE(Player::Get().FindObject("loader"), nullptr);
    EXPECT_EQ(Player::Get().FindObject("loader")->SceneName(), "Start");
}

TEST_F(SceneObjectTest, CloneCarriesComponentsAndWakesThemDuringTheCall) {
    auto original = SceneObject::Create("hero");
    original->GetTransform().SetLocalPosition({1, 2, 3});
    // The original is active, so its Counter wakes on being added and awakes is already 1 before
    // the clone is made.
    original->AddComponent<Counter>()->value = 7;
    auto arm = SceneObject::Create("arm", original.get());
    arm->AddComponent<Counter>()->value = 9;
    arm->SetLayer(5);

    auto clone = engine::Instantiate(*original);
    // Only the top object's name gets the suffix; the child is still found as "arm".
    EXPECT_EQ(clone->Name(), "hero(Clone)");
    ASSERT_NE(clone->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(clone->GetComponent<Counter>()->value, 7);
    EXPECT_EQ(clone->GetComponent<Counter>()->awakes, 2) << "copied field (1), then woke inside Instantiate";
    EXPECT_NE(clone->GetComponent<Counter>(), original->GetComponent<Counter>());
    SceneObject* cloneArm = clone->Find("arm");
    ASSERT_NE(cloneArm, nullptr) << "children keep their names";
    EXPECT_EQ(cloneArm->GetComponent<Counter>()->value, 9);
    EXPECT_EQ(cloneArm->Layer(), 5);
    EXPECT_EQ(clone->GetTransform().Position(), glm::vec3(1, 2, 3));
}

TEST_F(SceneObjectTest, CloneOfInactiveTemplateStaysAsleep) {
    auto original = SceneObject::Create("t");
    original->AddComponent<Counter>();
    // Comes after the Counter woke once, so the clone copies awakes = 1 along with the inactive
    // state.
    original->SetActive(false);
    auto clone = engine::Instantiate(*original);
    EXPECT_FALSE(clone->ActiveSelf());
    EXPECT_EQ(clone->GetComponent<Counter>()->awakes, 1) << "the copied count only";
    // The first activation gives the clone its own Awake, taking the copied 1 to 2.
    clone->SetActive(true);
    EXPECT_EQ(clone->GetComponent<Counter>()->awakes, 2);
}

TEST_F(SceneObjectTest, SetParentKeepsOrMovesTheWorldPosition) {
    auto parent = SceneObject::Create("p");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    auto a = SceneObject::Create("a");
    a->GetTransform().SetLocalPosition({1, 1, 1});
    auto b = SceneObject::Create("b");
    b->GetTransform().SetLocalPosition({1, 1, 1});

    // Keeps the world position: local x becomes (1 - 10) / 2 = -4.5, and the local scale is halved
    // so the world scale stays 1.
    a->SetParent(parent.get(), true);
    // Keeps the local position instead, so the object moves in the world: x = 10 + 2 * 1 = 12.
    b->SetParent(parent.get(), false);
    const glm::vec3 aw = a->GetTransform().Position();
    EXPECT_NEAR(aw.x, 1, 1e-5);
    EXPECT_NEAR(a->GetTransform().LocalPosition().x, -4.5, 1e-5);
    EXPECT_NEAR(a->GetTransform().LossyScale().x, 1, 1e-5);
    EXPECT_NEAR(b->GetTransform().Position().x, 12, 1e-5);
    EXPECT_EQ(parent->ChildCount(), 2u);
    EXPECT_EQ(parent->Find("b"), b.get());
    // Siblings are numbered from 0 in the order they were attached: a is 0, b is 1.
    EXPECT_EQ(b->SiblingIndex(), 1u);

    parent->SetParent(a.get()); // a cycle is refused
    // The refused call leaves the hierarchy as it was, with parent still a root.
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "descendant"));
}

TEST_F(SceneObjectTest, ActivityFollowsTheHierarchy) {
    auto parent = SceneObject::Create("p");
    auto child = SceneObject::Create("c", parent.get());
    parent->SetActive(false);
    // ActiveSelf is the object's own flag and ignores its parents; ActiveInHierarchy also needs
    // the ancestors to be active.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // Detaching is enough to make the child active again, since its own flag was never cleared.
    child->SetParent(nullptr);
    EXPECT_TRUE(child->ActiveInHierarchy());
}

} // namespace

namespace {

// Records, when it wakes, how many active Counter components lie below it.
std::vector<std::size_t> seenAtAwake;

class ChildCounter : public engine::CloneableComponent<ChildCounter> {
protected:
    void Awake() override { seenAtAwake.push_back(Owner().GetComponentsInChildren<Counter>().size()); }
};

TEST_F(SceneObjectTest, ATopComponentWakingSeesItsActiveDescendants) {
    // The list is a global that outlives a single test, so entries from an earlier run in this
    // process must go.
    seenAtAwake.clear();
    auto shelf = SceneObject::Create("shelf");
    shelf->SetActive(false); // keeps the template asleep
    auto templ = SceneObject::Create("t", shelf.get());
    templ->AddComponent<ChildCounter>();
    SceneObject::Create("a", templ.get())->AddComponent<Counter>();
    SceneObject::Create("b", templ.get())->AddComponent<Counter>();
    // Components added below an inactive ancestor don't wake, although the template's own flag is
    // on.
    ASSERT_TRUE(seenAtAwake.empty());

    // The clone wakes although the template's parent is inactive, so it isn't placed under shelf.
    auto clone = engine::Instantiate(*templ); // wakes inside the call
    shelf->SetActive(true);                   // wakes the template on activation
    // One entry from the clone and one from the template. Each saw both Counters, so the children
    // must be in place before the top component wakes.
    EXPECT_EQ(seenAtAwake, (std::vector<std::size_t>{2, 2}));
}

} // namespace
