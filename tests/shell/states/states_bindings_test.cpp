// The start-up states' static members as scripts see them, through the real bridge.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/prefs.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "tests/support/shell/load_host.h"

namespace {

// Runs small scripts in a real script::Runtime and checks what the static members of
// PrivacyPageState return and what they pass on to the SDK. The loader finds no file, so the
// scripts depend on no module. Script errors are gathered in a list, and the SDK call is looked up
// in the journal once the runtime is gone.
class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

class StatesBindingsTest : public loadtest::LoadHostTest {};

TEST_F(StatesBindingsTest, ScriptsReadTheConsentRecordHandItOverAndMakeLinks) {
    Sdk();
    std::vector<std::string> errors;
    {
        script::Runtime runtime(std::make_shared<NoModules>());
        runtime.SetErrorHandler([&](const std::string& text) { errors.push_back(text); });
        runtime.Eval(R"js(
            const P = NibGame.PrivacyPageState;
            globalThis.out = [P.KeyIsPrivacyAgree, P.IsAgreePrivacy(), P.MakeHyperText('https://x.example', 'Terms')];
        )js",
                     "before.js");
        engine::Prefs::SetInt("Privacy_Agree", 1);
        // P and out come from the first script, so these evals must share one runtime. Setting the
        // pref between the two reads shows the answer turning from false to true.
        runtime.Eval("out.push(P.IsAgreePrivacy()); P.SetAgreePrivacyContent();", "after.js");
        EXPECT_EQ(runtime.Eval<std::string>("out.join('|')", "out.js"),
                  "Privacy_Agree|false|<a href='https://x.example'>Terms</a>|true");
        // errors[0] is evaluated only when the check fails, so an empty list is not indexed.
        EXPECT_TRUE(errors.empty()) << errors[0];
    }
    const auto lines = journal.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "sdk SetConsent true false"), lines.end());
}

} // namespace
