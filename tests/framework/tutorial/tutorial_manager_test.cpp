/*
 * Checks that a tutorial manager passes attached and detached groups on to two replaceable
 * callbacks, and does nothing for an event whose callback is unset.
 */
#include <vector>

#include <gtest/gtest.h>

#include "framework/tutorial/default_tutorial_manager.h"
#include "framework/tutorial/tutorial_group.h"
#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using MirelFramework::DefaultTutorialManager;
using NibGame::TutorialGroup;

class TutorialManagerTest : public nibtest::PlayerTest {};

TEST_F(TutorialManagerTest, ForwardsAttachAndDetachToTheCallbacksSet) {
    DefaultTutorialManager manager;
    auto object = engine::SceneObject::Create("Group");
    TutorialGroup* group = object->AddComponent<TutorialGroup>();

    manager.OnAttach(group); // no callbacks yet: nothing happens
    manager.OnDetach(group);

    std::vector<TutorialGroup*> attached;
    std::vector<TutorialGroup*> detached;
    manager.SetOnTutorialGroupAttach([&](TutorialGroup* g) { attached.push_back(g); });
    manager.SetOnTutorialGroupDetach([&](TutorialGroup* g) { detached.push_back(g); });
    manager.OnAttach(group);
    manager.OnDetach(group);
    // A repeated detach is forwarded too, so a callback has to cope with the same group arriving
    // twice.
    manager.OnDetach(group);
    EXPECT_EQ(attached, std::vector<TutorialGroup*>{group});
    EXPECT_EQ(detached, (std::vector<TutorialGroup*>{group, group}));

    // Null takes the callback off again: the next attach is dropped and the list keeps its one
    // entry.
    manager.SetOnTutorialGroupAttach(nullptr);
    manager.OnAttach(group);
    EXPECT_EQ(attached.size(), 1u);
    EXPECT_EQ(manager.ModuleName(), "TutorialManager");
}

} // namespace
