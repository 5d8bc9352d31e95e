/*
 * Exercises a singleton component that makes its own scene object on first access, through a plain
 * subclass and one that asks for its instance while waking. The fixture zeroes the awake count
 * before each case, and the cases then compare returned pointers, the initialized flag, that count
 * and the captured log. They cover creation, scene loads, destruction, access from other threads
 * and re-entry.
 */
#include <thread>

#include <gtest/gtest.h>

#include "framework/singleton/auto_singleton_behaviour.h"
#include "platform/engine/player.h"
#include "platform/engine/process_state.h"
#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"

namespace singletontest {

class AutoThing : public MirelFramework::AutoSingletonBehaviour<AutoThing> {
public:
    static inline int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};

// Asks for its own instance while waking.
class SelfAsking : public MirelFramework::AutoSingletonBehaviour<SelfAsking> {
public:
    static inline SelfAsking* seenInAwake = nullptr;

protected:
    void Awake() override { seenInAwake = Instance(); }
};

class AutoSingletonTest : public nibtest::PlayerTest {
protected:
    AutoSingletonTest() { AutoThing::awakes = 0; }
};

// Sums the matches of both scenes, so a duplicate left in either one raises the count above 1.
// Only root objects are compared; a child with the same name isn't counted.
std::size_t CountRootsNamed(const std::string& name) {
    std::size_t n = 0;
    for (const std::string& scene : {std::string(), std::string(engine::kDontDestroyOnLoadScene)}) {
        for (auto* root : engine::Player::Get().RootObjects(scene)) {
            n += root->Name() == name ? 1 : 0;
        }
    }
    return n;
}

TEST_F(AutoSingletonTest, FirstAccessCreatesOneNamedObjectThatSurvivesSceneLoads) {
    EXPECT_FALSE(AutoThing::IsInitialized());
    AutoThing* first = AutoThing::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AutoThing::Instance(), first);
    EXPECT_TRUE(AutoThing::IsInitialized());
    EXPECT_EQ(AutoThing::awakes, 1);
    EXPECT_EQ(first->Owner().Name(), "[Singleton]singletontest::AutoThing");
    EXPECT_EQ(CountRootsNamed("[Singleton]singletontest::AutoThing"), 1u);

    engine::Player::Get().LoadScene("Other");
    EXPECT_EQ(AutoThing::Instance(), first);
    EXPECT_EQ(first->Owner().SceneName(), engine::kDontDestroyOnLoadScene);
}

TEST_F(AutoSingletonTest, DestroyedObjectLeavesNullAndCreatesNothing) {
    AutoThing* first = AutoThing::Instance();
    ASSERT_NE(first, nullptr);
    engine::Destroy(&first->Owner());
    // The checks come after a player step, so they don't depend on Destroy acting at once.
    player.Step();

    EXPECT_EQ(AutoThing::Instance(), nullptr);
    EXPECT_FALSE(AutoThing::IsInitialized());
    EXPECT_EQ(AutoThing::awakes, 1);
    EXPECT_EQ(CountRootsNamed("[Singleton]singletontest::AutoThing"), 0u);

    // Null after destruction lasts until the process state is reset; the next access then creates
    // again.
    engine::ResetProcessState();
    EXPECT_NE(AutoThing::Instance(), nullptr);
}

TEST_F(AutoSingletonTest, FirstAccessOffTheMainThreadAssertsAndMakesNothing) {
    engine::Log::SetMainThreadToCurrent();
    AutoThing* seen = nullptr;
    std::thread worker([&] { seen = AutoThing::Instance(); });
    // Joining makes the worker's write to seen visible here and ends its use of the captured
    // reference.
    worker.join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogKind::Assert, "can only be created on the main thread"));
    EXPECT_FALSE(AutoThing::IsInitialized());

    // The refused attempt doesn't block creation: this thread can still make the instance, and
    // once it exists another thread may read it.
    AutoThing* made = AutoThing::Instance();
    std::thread reader([&] { seen = AutoThing::Instance(); });
    reader.join();
    EXPECT_EQ(seen, made);
}

TEST_F(AutoSingletonTest, AccessDuringOwnCreationAssertsInsteadOfRecursing) {
    SelfAsking* made = SelfAsking::Instance();
    ASSERT_NE(made, nullptr);
    // Null is also the initial value, so the logged assert below is what shows that Awake really
    // asked.
    EXPECT_EQ(SelfAsking::seenInAwake, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogKind::Assert, "accessed during its own creation"));
    EXPECT_EQ(SelfAsking::Instance(), made);
}

} // namespace singletontest
