/*
 * Tests a debug panel that lists named buttons and toggles in a grid and slides in and out.
 * Register clones a template item into the menu and ties the callback to it, while Init derives
 * rows, columns and width from the height and the number of entries. The two are separate steps,
 * so entries added after a layout need another Init. The menu then slides by the width of the last
 * layout.
 */
#include "framework/perf/debug_pannel.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/scene_template.h"
#include "platform/ui/text.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using MirelFramework::DebugPannel;
using MirelFramework::DebugType;

class DebugPannelTest : public nibtest::PlayerTest {
protected:
    // The panel template: a menu with a grid of 200 x 80 cells, and inactive template items.
    std::shared_ptr<engine::SceneObject> MakeTemplate() {
        auto panel = engine::SceneObject::Create("DebugPannel", &assets::TemplateHolder());
        panel->AddComponent<engine::ui::RectTransform>();
        panel->AddComponent<DebugPannel>();
        auto menu = engine::SceneObject::Create("Menu", panel.get());
        menu->AddComponent<engine::ui::RectTransform>();
        auto* grid = menu->AddComponent<engine::ui::GridLayoutGroup>();
        grid->cellSize = {200.0f, 80.0f};
        grid->spacing = {10.0f, 10.0f};
        // Unequal paddings make the expected width show whether both sides were added, and each
        // just once.
        grid->padding.left = 5;
        grid->padding.right = 7;
        for (const char* name : {"Button", "Toggle"}) {
            auto item = engine::SceneObject::Create(name, panel.get());
            // Template items are inactive, so a clone has to be switched on by the panel before it
            // can be seen.
            item->SetActive(false);
            if (std::string(name) == "Button") {
                item->AddComponent<engine::ui::Button>();
            } else {
                item->AddComponent<engine::ui::Toggle>();
            }
            engine::SceneObject::Create("Label", item.get())->AddComponent<engine::ui::Text>();
        }
        return panel;
    }
    DebugPannel* MakePanel() {
        // The local pointer ends with this method, so from then on the scene keeps the copy alive,
        // not the test.
        auto copy = engine::Instantiate(*MakeTemplate());
        return copy->GetComponent<DebugPannel>();
    }
};

TEST_F(DebugPannelTest, LaysEntriesOutInAsManyRowsAsTheHeightHolds) {
    struct Case {
        float height;
        int rows;
        int cols;
        int width;
    };
    // Rows: cells of 80 with 10 between; 30 entries; width (200 + 10) x cols + 5 + 7 - 10.
    const Case cases[] = {
        {1334.0f, 14, 3, 632}, {170.0f, 2, 15, 3152}, {169.0f, 1, 30, 6302},
        {80.0f, 1, 30, 6302},  {79.0f, 1, 30, 6302}, // lower than one cell: still one row
    };
    DebugPannel* panel = MakePanel();
    EXPECT_EQ(panel->Rows(), 14); // laid out when it woke, for 750 x 1334, with no entries
    // An empty panel still gets one column, and its width follows from that: 210 x 1 + 12 - 10 =
    // 212.
    EXPECT_EQ(panel->Cols(), 1);
    EXPECT_EQ(panel->PanelWidth(), 212);
    for (int i = 0; i < 30; ++i) {
        panel->Register("entry " + std::to_string(i), nullptr, DebugType::Button);
    }
    EXPECT_EQ(panel->Cols(), 1); // registering does not lay out again
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // The last cell needs no gap after it, so rows are (height + 10) / 90 rounded down: 170
        // gives 180 / 90 = 2, and 169 gives 1. Columns are entries over rows rounded up: 30
        // entries in 14 rows need 3, which makes 210 x 3 + 2 = 632.
        panel->Init(750.0f, c.height);
        EXPECT_EQ(panel->Rows(), c.rows);
        EXPECT_EQ(panel->Cols(), c.cols);
        EXPECT_EQ(panel->PanelWidth(), c.width);
        // The content takes the computed width but the full height it was given, even where the
        // rows leave some over.
        EXPECT_EQ(panel->menuContent->SizeDelta(), glm::vec2(static_cast<float>(c.width), c.height));
    }
}

TEST_F(DebugPannelTest, RegisteredEntriesCallBackWithTheirValue) {
    DebugPannel* panel = MakePanel();
    std::vector<std::string> calls;
    panel->Register(
        "Reload", [&](bool v) { calls.push_back("reload " + std::to_string(v)); }, DebugType::Button);
    // A name already in use is ignored, even with another type, and the first callback stays. The
    // unknown type 7 further down adds nothing either, so four calls leave two entries.
    panel->Register(
        "Reload", [&](bool) { calls.push_back("duplicate"); }, DebugType::Toggle);
    panel->Register(
        "God mode", [&](bool v) { calls.push_back("god " + std::to_string(v)); }, DebugType::Toggle);
    panel->Register(
        "Odd", [&](bool) { calls.push_back("odd"); }, static_cast<DebugType>(7));
    ASSERT_EQ(panel->Entries().size(), 2u);

    engine::SceneObject* button = panel->Entries()[0].item.Get();
    engine::SceneObject* toggle = panel->Entries()[1].item.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(toggle, nullptr);
    // The clone hangs under the menu, where the grid places it, not beside its template.
    EXPECT_EQ(button->Parent(), &panel->menuContent->Owner());
    EXPECT_TRUE(button->ActiveInHierarchy());
    EXPECT_EQ(button->Find("Label")->GetComponent<engine::ui::Text>()->text(), "Reload");
    EXPECT_EQ(toggle->Find("Label")->GetComponent<engine::ui::Text>()->text(), "God mode");
    EXPECT_FALSE(panel->button->Owner().ActiveSelf()); // the template item stays hidden

    // A button click passes true, while a toggle passes its new state, on and then off. The
    // strings end in 1 or 0 because to_string takes a bool as an integer.
    button->GetComponent<engine::ui::Button>()->Click();
    toggle->GetComponent<engine::ui::Toggle>()->Click();
    toggle->GetComponent<engine::ui::Toggle>()->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"reload 1", "god 1", "god 0"}));
}

TEST_F(DebugPannelTest, MenuSlidesOpenAndClosed) {
    DebugPannel* panel = MakePanel();
    auto* rect = panel->Owner().GetComponent<engine::ui::RectTransform>();
    // Opening moves the panel left by its width of 212 in 0.2 seconds. Halfway it stands at -106,
    // so the slide is even.
    panel->OnMenuClick();
    EXPECT_TRUE(panel->IsMenuOpend());
    player.Step(0.1);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, -106.0f);
    player.Step(0.1);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, -212.0f);

    panel->OnMenuClick();
    EXPECT_FALSE(panel->IsMenuOpend());
    player.Step(0.2);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0.0f);
    // The menu is already closed here. Unlike OnMenuClick, which flips the state, this call must
    // leave both the state and the position as they are.
    panel->CloseMenu();
    player.Step(0.2);
    EXPECT_FALSE(panel->IsMenuOpend());
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0.0f);
}

} // namespace
