/*
 * Tests a component that splits a text of "[key]:value" items into an upper and a lower line and
 * shows them on its own copy of a HUD template. Setting Info starts it all: the lines are worked
 * out and kept with or without a HUD, and the labels follow if there is one.
 */
#include "framework/perf/app_gui_info.h"

#include <gtest/gtest.h>

#include "platform/assets/scene_template.h"
#include "platform/ui/button.h"
#include "tests/framework/perf/perf_fixture.h"

namespace {

using MirelFramework::AppGUIInfo;
using MirelFramework::DebugHUD;

class AppGUIInfoTest : public perftest::PerfTest {
protected:
    // The HUD template: a tappable view with two labels and a hidden hint graphic.
    std::shared_ptr<engine::SceneObject> MakeHudTemplate() {
        auto hud = engine::SceneObject::Create("DebugHud", &assets::TemplateHolder());
        hud->AddComponent<DebugHUD>();
        hud->AddComponent<engine::ui::Button>();
        engine::SceneObject::Create("TopLabel", hud.get())->AddComponent<engine::ui::RichTextLabel>();
        engine::SceneObject::Create("BottomLabel", hud.get())->AddComponent<engine::ui::RichTextLabel>();
        // The hint starts fully transparent, so any alpha above zero comes from the tap.
        engine::SceneObject::Create("Tip", hud.get())->AddComponent<engine::ui::Graphic>()->color.a = 0.0f;
        return hud;
    }
};

TEST_F(AppGUIInfoTest, InfoSortsItemsIntoTheUpperAndLowerLines) {
    struct Case {
        const char* info;
        const char* up;
        const char* down;
    };
    // The text is cut at spaces, and a piece without "[...]:", such as "junk", is dropped. In
    // these cases keys a and e go to the upper line and the others to the lower; each kept item
    // ends in one space.
    const Case cases[] = {
        {"[a]:1.0 [e]:qa [b]:x junk", "[a]:1.0 [e]:qa ", "[b]:x "},
        {"v[a]:1", "[a]:1 ", ""},              // text before "[" is not part of the item
        {"[a]:1  [c]:2 ", "[a]:1 ", "[c]:2 "}, // empty pieces match nothing
        {"[a]:[b]:2", "", "[a]:[b]:2 "},       // the key runs to the last "]:" of the piece
        {"[e]: []:x", "[e]: ", "[]:x "},
        {"", "", ""},
    };
    auto obj = engine::SceneObject::Create("NoHost");
    auto* info = obj->AddComponent<AppGUIInfo>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        info->Info = c.info;
        EXPECT_EQ(info->UpInfo(), c.up);
        EXPECT_EQ(info->DownInfo(), c.down);
        // Info reads back as the two lines joined by a space, not as it was set. "[a]:1 " and
        // "[c]:2 " give "[a]:1  [c]:2 ", which splits into the same lines again.
        EXPECT_EQ(info->Info.Get(), std::string(c.up) + " " + c.down);
    }
    EXPECT_EQ(info->Hud(), nullptr);
}

TEST_F(AppGUIInfoTest, ShowsTheLinesOnItsOwnHudCopyAndCopiesThemOnATap) {
    auto hudTemplate = MakeHudTemplate();
    res->templates[AppGUIInfo::kHudTemplatePath] = hudTemplate;
    MakeHost();
    auto* info = root->AddComponent<AppGUIInfo>();
    engine::Ref<DebugHUD> hud = info->Hud();
    ASSERT_TRUE(hud);
    ASSERT_NE(&hud->Owner(), hudTemplate.get());

    info->Info = "[a]:1.0 [e]:qa [b]:x junk";
    EXPECT_EQ(hud->topLabel->text(), "[a]:1.0 [e]:qa ");
    EXPECT_EQ(hud->bottomLabel->text(), "[b]:x ");
    // The text went to the copy; the template's label must stay empty, or later copies would start
    // with old text.
    EXPECT_EQ(hudTemplate->Find("TopLabel")->GetComponent<engine::ui::RichTextLabel>()->text(), "");

    hud->Owner().GetComponent<engine::ui::Button>()->Click();
    // The clipboard gets the lower line first, then the upper.
    EXPECT_EQ(engine::Clipboard::Text(), "[b]:x [a]:1.0 [e]:qa ");
    const auto alpha = [&] { return hud->tip->color.a; };
    // Alpha changes by 2 per second, up for half a second and then down, so each quarter second
    // moves it by 0.5.
    player.Step(0.25);
    EXPECT_FLOAT_EQ(alpha(), 0.5f);
    player.Step(0.25);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    player.Step(0.25);
    EXPECT_FLOAT_EQ(alpha(), 0.5f);
    player.Step(0.25);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);

    // Only the component is destroyed here. The Ref turns false because the HUD copy goes with it.
    engine::DestroyImmediate(info);
    EXPECT_FALSE(hud);
}

TEST_F(AppGUIInfoTest, WithoutTheTemplateInfoIsStillKept) {
    MakeHost();
    auto* info = root->AddComponent<AppGUIInfo>();
    info->Info = "[a]:2";
    EXPECT_EQ(info->Hud(), nullptr);
    EXPECT_EQ(info->UpInfo(), "[a]:2 ");
}

} // namespace
