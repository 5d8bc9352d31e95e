/*
 * Drives Button and Toggle through Click and their setters and checks which of those calls reach
 * the registered listeners. The listeners capture locals by reference and run inside the call
 * itself, so results are read at once, without stepping the player. The last test clones an object
 * that carries both components and shows what travels to the copy.
 */
#include "platform/ui/button.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "platform/ui/toggle.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::ui::Button;
using engine::ui::Toggle;

class ButtonTest : public nibtest::PlayerTest {};

TEST_F(ButtonTest, ClickReachesListenersOnlyWhenUsable) {
    auto obj = engine::SceneObject::Create("Button");
    auto* button = obj->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add(engine::Delegate<void()>([&] { ++clicks; }));

    // Only this click counts. The other three each meet one obstacle, and the earlier one is
    // lifted before the next is set, so the three conditions are tested apart.
    button->Click();
    button->interactable = false;
    button->Click();
    button->interactable = true;
    obj->SetActive(false);
    button->Click();
    obj->SetActive(true);
    button->SetEnabled(false);
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ToggleReportsChangesOfItsValue) {
    auto obj = engine::SceneObject::Create("Toggle");
    auto* toggle = obj->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.Add(engine::Delegate<void(bool)>([&](bool on) { seen.push_back(on); }));

    toggle->Click();       // on
    toggle->SetIsOn(true); // unchanged: silent
    // Goes back to false without a call, which is why the listener sees true twice in a row.
    toggle->SetIsOnWithoutNotify(false);
    toggle->Click(); // on again
    toggle->interactable = false;
    toggle->Click(); // ignored
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(ButtonTest, CopiesKeepSettingsButNotListeners) {
    auto original = engine::SceneObject::Create("Item");
    auto* button = original->AddComponent<Button>();
    auto* toggle = original->AddComponent<Toggle>();
    button->interactable = false;
    toggle->SetIsOnWithoutNotify(true);
    int calls = 0;
    button->onClick.Add(engine::Delegate<void()>([&] { ++calls; }));
    toggle->onValueChanged.Add(engine::Delegate<void(bool)>([&](bool) { ++calls; }));

    auto copy = engine::Instantiate(*original);
    auto* copiedButton = copy->GetComponent<Button>();
    auto* copiedToggle = copy->GetComponent<Toggle>();
    EXPECT_FALSE(copiedButton->interactable);
    EXPECT_TRUE(copiedToggle->IsOn());
    // The copy inherited false here; left so, the click would be ignored and calls would stay 0
    // whether or not the listener was copied.
    copiedButton->interactable = true;
    copiedButton->Click();
    copiedToggle->Click();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(copiedButton->onClick.Empty());
}

} // namespace
