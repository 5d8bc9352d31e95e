/*
 * Exercises a singleton whose components the caller adds to scene objects, and whose instance is
 * the first one to wake. On an active object the component registers as it is added, on an
 * inactive one it waits for activation, and destroying the registered one clears the instance.
 */
#include <gtest/gtest.h>

#include "framework/singleton/singleton_behaviour.h"
#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"

namespace singletontest {

class Manager : public MirelFramework::SingletonBehaviour<Manager> {};

class SingletonBehaviourTest : public nibtest::PlayerTest {};

TEST_F(SingletonBehaviourTest, FirstToWakeIsRegisteredAndSecondWarns) {
    Manager* none = nullptr;
    EXPECT_FALSE(Manager::TryGetInstance(none));
    EXPECT_EQ(none, nullptr);

    auto a = engine::SceneObject::Create("a");
    Manager* first = a->AddComponent<Manager>();
    auto b = engine::SceneObject::Create("b");
    Manager* second = b->AddComponent<Manager>();

    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(
        log.Count(engine::LogKind::Warning, "Trying to create a second instance of singletontest::Manager"),
        1u);
    // The second component is only warned about and lives on unregistered, so destroying its
    // object must not clear the first one's registration.
    EXPECT_FALSE(second->IsDestroyed());

    engine::DestroyImmediate(b.get());
    EXPECT_EQ(Manager::Instance(), first);

    Manager* got = nullptr;
    EXPECT_TRUE(Manager::TryGetInstance(got));
    EXPECT_EQ(got, first);

    engine::DestroyImmediate(a.get());
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::InstanceExists());
}

TEST_F(SingletonBehaviourTest, InactiveObjectRegistersWhenItFirstWakes) {
    auto a = engine::SceneObject::Create("a");
    a->SetActive(false);
    Manager* m = a->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), nullptr);
    a->SetActive(true);
    EXPECT_EQ(Manager::Instance(), m);
}

} // namespace singletontest
