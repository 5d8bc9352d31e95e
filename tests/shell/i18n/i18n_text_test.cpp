#include "shell/i18n/i18n_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/scene_template.h"
#include "platform/engine/scene_object.h"
#include "tests/shell/i18n/i18n_fixture.h"

namespace {

using NibGame::I18n::BaseI18NText;
using NibGame::I18n::I18nManager;
using NibGame::I18n::LangCode;
using NibGame::I18n::LegacyII18NText;
using NibGame::I18n::TMProI18nText;

class I18nTextTest : public nibtest::I18nTest {
protected:
    void SetUp() override {
        WriteCommon("en_US,de_DE", "");
        WriteTable("en_US", {{"k.hi", "Hello {0}"},
                             {"k.plain", "Plain"},
                             {"k.brace", "Hello {0"},
                             {"k.empty", ""},
                             {"k.three", "{0}-{1}-{2}"}});
        WriteTable("de_DE", {{"k.hi", "Hallo {0}"}, {"k.plain", "Schlicht"}});
        Boot();
    }
};

TEST_F(I18nTextTest, TextForFormatsParametersAndFallsBackToKeyOrEmptyText) {
    const struct {
        const char* key;
        std::vector<std::string> params;
        const char* shown;
    } cases[] = {
        {"k.hi", {"Ann"}, "Hello Ann"},   {"k.plain", {}, "Plain"},
        {"k.plain", {"unused"}, "Plain"}, {"k.three", {"a", "b", "c"}, "a-b-c"},
        {"k.brace", {"Ann"}, ""},         {"k.brace", {}, "Hello {0"},
        {"k.three", {"a"}, ""},           {"k.empty", {}, "k.empty"},
        {"k.empty", {"x"}, "k.empty"},    {"k.missing", {"x"}, "k.missing"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BaseI18NText::TextFor(c.key, c.params), c.shown) << c.key << " with " << c.params.size();
    }
}

TEST_F(I18nTextTest, ComponentsShowTheirKeyWhenEnabledAndFollowTheLanguage) {
    auto object = engine::SceneObject::Create("label");
    auto* label = object->AddComponent<engine::ui::RichTextLabel>();
    auto* text = object->AddComponent<TMProI18nText>();
    EXPECT_EQ(label->text(), "") << "no key yet";
    text->SetKey("  k.hi ");
    EXPECT_EQ(text->Key(), "k.hi");
    text->SetParam("Ann");
    EXPECT_EQ(label->text(), "Hello Ann");
    EXPECT_EQ(text->GetGraphic(), label);

    I18nManager::SetPreferLanguage(LangCode::de_DE, LangCode::en_US);
    EXPECT_EQ(label->text(), "Hallo Ann");

    object->SetActive(false);
    I18nManager::SetPreferLanguage(LangCode::en_US, LangCode::en_US);
    EXPECT_EQ(label->text(), "Hallo Ann") << "a disabled component does not listen";
    object->SetActive(true);
    EXPECT_EQ(label->text(), "Hello Ann") << "enabling refreshes";
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(I18nManager::changeEvent().Count(), 1u) << "never subscribed twice";

    text->param = {"a", "b", "c", "d"};
    text->Flush();
    EXPECT_EQ(label->text(), "Hello Ann") << "more than three parameters change nothing";
    text->ClearContent();
    EXPECT_EQ(label->text(), "");
    text->SetTextDirectly("as is {0");
    EXPECT_EQ(label->text(), "as is {0");

    engine::DestroyImmediate(object.get());
    EXPECT_EQ(I18nManager::changeEvent().Count(), 0u);
}

TEST_F(I18nTextTest, ThePlainTextFormWorksAloneAndItsCopiesFindTheirOwnText) {
    auto object = engine::SceneObject::Create("plain");
    auto* label = object->AddComponent<engine::ui::Text>();
    auto* text = object->AddComponent<LegacyII18NText>();
    text->SetKey("k.plain");
    EXPECT_EQ(label->text(), "Plain");
    text->SetKey("k.plain"); // unchanged key: no refresh
    label->SetText("touched");
    text->SetKey("k.plain");
    EXPECT_EQ(label->text(), "touched");

    auto copy = engine::Instantiate(*object);
    auto* copyLabel = copy->GetComponent<engine::ui::Text>();
    ASSERT_NE(copyLabel, nullptr);
    EXPECT_EQ(copy->GetComponent<LegacyII18NText>()->Key(), "k.plain");
    EXPECT_EQ(copyLabel->text(), "Plain") << "the copy refreshed its own label when it was enabled";
    EXPECT_EQ(label->text(), "touched");

    auto bare = engine::SceneObject::Create("bare");
    auto* orphan = bare->AddComponent<LegacyII18NText>();
    orphan->SetKey("k.plain"); // no text component: nothing to show, no crash
    EXPECT_EQ(orphan->GetGraphic(), nullptr);
}

TEST_F(I18nTextTest, TemplatesSetTheKeyAndParameters) {
    BaseI18NText::RegisterTemplateComponents();
    BaseI18NText::RegisterTemplateComponents(); // again: nothing changes
    auto view = assets::BuildTemplate(
        R"({"name": "Tip", "components": [{"type": "TMProI18nText", "fields": {"_key": "k.hi", "param": ["Bo"]}}]})");
    auto tip = engine::Instantiate(*view);
    auto* text = tip->GetComponent<TMProI18nText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Key(), "k.hi");
    auto* label = tip->AddComponent<engine::ui::RichTextLabel>();
    text->Flush();
    EXPECT_EQ(label->text(), "Hello Bo");
}

} // namespace
