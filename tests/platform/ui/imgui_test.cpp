/*
 * Lets a small component draw from OnRender and checks that the list of recorded labels holds what
 * the latest rendered frame drew, and nothing older.
 */
#include "platform/ui/imgui.h"

#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::ui::GUI;

// Draws one label per render step while `draw` is set.
class Painter : public engine::CloneableComponent<Painter> {
public:
    bool draw = true;
    int frame = 0;

protected:
    void OnRender() override {
        // Counted before the draw check, so the number in the text is the render step even if some
        // steps drew nothing.
        ++frame;
        if (draw) {
            engine::ui::GUIStyle style;
            style.fontSize = 20;
            GUI::Label({1, 2, 3, 4}, "frame " + std::to_string(frame), style);
        }
    }
};

class ImGuiTest : public nibtest::PlayerTest {};

TEST_F(ImGuiTest, LabelsAreRecordedPerFrame) {
    auto obj = engine::SceneObject::Create("Painter");
    auto* painter = obj->AddComponent<Painter>();
    EXPECT_TRUE(GUI::Labels().empty());

    // Two steps draw two labels but one is left, so the list starts afresh for a frame instead of
    // growing.
    player.Step(0.1, 2);
    ASSERT_EQ(GUI::Labels().size(), 1u); // the second frame's label only
    EXPECT_EQ(GUI::Labels()[0].text, "frame 2");
    EXPECT_EQ(GUI::Labels()[0].position, (engine::Rect{1, 2, 3, 4}));
    EXPECT_EQ(GUI::Labels()[0].style.fontSize, 20);

    painter->draw = false;
    player.Step(0.1);
    EXPECT_TRUE(GUI::Labels().empty()); // nothing stale from an earlier frame
}

} // namespace
