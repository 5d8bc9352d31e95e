/*
 * Runs JavaScript snippets against the localization manager and a text component, checking that
 * script calls, enums, arrays, event subscriptions and component pointers reach the native side.
 * The snippets share one runtime, so names defined by an earlier one serve the later ones.
 * Listener counts are read natively to confirm what the scripts removed.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "shell/i18n/i18n_text.h"
#include "tests/shell/i18n/i18n_fixture.h"

namespace {

using NibGame::I18n::I18nManager;
using NibGame::I18n::LangCode;

class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

class I18nBindingsTest : public nibtest::I18nTest {};

TEST_F(I18nBindingsTest, ScriptsReadTextsSwitchLanguagesAndHearTheEvents) {
    WriteCommon("en_US,ja_JP", "en_US,https://x/p,https://x/a");
    WriteTable("en_US", {{"k.n", "{0} of {1}"}});
    WriteTable("ja_JP", {{"k.n", "{1}の{0}"}});
    Boot();
    std::vector<std::string> errors;
    {
        // Declared after errors, and in an inner scope, so the runtime is destroyed before the
        // vector its handler writes to.
        script::Runtime runtime(std::make_shared<NoModules>());
        runtime.SetErrorHandler([&](const std::string& text) { errors.push_back(text); });

        // Enums cross as numbers: en_US is 1 and ja_JP is 9, hence "1,9". The short-name call
        // takes either an enum or a string, giving "tw" and "pt".
        EXPECT_EQ(
            runtime.Eval<std::string>("const M = NibGame.I18n.I18nManager;"
                                      "M.GetFormat('k.n', [3, 'ten']) + '|' + M.Get('k.none') + '|' +"
                                      "M.GetPrivacyUrl(NibGame.I18n.LangCode.ja_JP) + '|' +"
                                      "M.GetSupportedLanguageShortMappingName(NibGame.I18n.LangCode.zh_TW) +"
                                      "M.GetSupportedLanguageShortMappingName('pt_BR') + '|' +"
                                      "M.GetValidSupportedLanguages().join(',') + '|' + M.IsLoaded",
                                      "a.js"),
            "3 of ten|k.none|https://x/p|twpt|1,9|true");
        // The handlers are kept as globals so that removal passes the same function objects that
        // were added. After onTable is removed, the second switch adds just "preferred 1".
        runtime.Eval("globalThis.heard = [];"
                     "globalThis.onTable = code => heard.push('table ' + code);"
                     "globalThis.onPreferred = lang => heard.push('preferred ' + lang);"
                     "M.add_changeEvent(onTable); M.add_preferredLanguageChangeEvent(onPreferred);"
                     "M.SetPreferLanguage(NibGame.I18n.LangCode.ja_JP, NibGame.I18n.LangCode.en_US);"
                     "M.remove_changeEvent(onTable);"
                     "M.SetPreferLanguage(NibGame.I18n.LangCode.en_US, NibGame.I18n.LangCode.en_US);",
                     "b.js");
        EXPECT_EQ(runtime.Eval<std::string>("heard.join(';')", "c.js"),
                  "table ja_JP;preferred 9;preferred 1");
        EXPECT_EQ(I18nManager::changeEvent().Count(), 0u);
        EXPECT_EQ(I18nManager::GetPreferredLanguage(), LangCode::en_US);

        auto object = engine::SceneObject::Create("label");
        auto* label = object->AddComponent<engine::ui::RichTextLabel>();
        auto* text = object->AddComponent<NibGame::I18n::TMProI18nText>();
        auto setUp = runtime.Eval<script::Function<void(NibGame::I18n::TMProI18nText*)>>(
            "t => { t.Key = 'k.n'; t.SetParam('a', 'b'); }", "d.js");
        setUp(text);
        EXPECT_EQ(label->text(), "a of b");
        // The streamed errors[0] is evaluated only when the expectation fails, so an empty vector
        // is never indexed.
        EXPECT_TRUE(errors.empty()) << errors[0];
        runtime.Eval("M.remove_preferredLanguageChangeEvent(onPreferred)", "e.js");
    }
    EXPECT_EQ(I18nManager::preferredLanguageChangeEvent().Count(), 0u);
}

} // namespace
