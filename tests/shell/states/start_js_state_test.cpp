// The script start: main's entry object, the debugger settings by environment, and script errors
// reaching the platform crash report.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/in_game_debug_command_support.h"
#include "framework/script/ijs_engine.h"
#include "platform/engine/resources.h"
#include "shell/config/config.h"
#include "shell/states/start_js_state.h"
#include "tests/shell/states/patch_fixture.h"

namespace {

using NibGame::GameLoadState;
using NibGame::StartJSState;

// Starts the machine at StartJS and checks what the script start leaves behind: the kept entry
// object, the debugger port, the recorded entry error and the crash reports. Most tests install
// their assets or settings first, then start the host and then the machine, because the start
// already runs the script. Tests with several cases restart the host between them so that no
// script environment carries over.
class StartJSTest : public patchtest::PatchHostTest {
public:
    MirelFramework::IJsEngine& Js() { return *env->GetModule<MirelFramework::IJsEngine>(); }
    void UseEnv(int envNumber) {
        // The file must be written and rescanned before Init, which otherwise would not see the
        // new environment number.
        resources_.Write("setting.json", R"({"version": "1.0", "host": "127.0.0.1:1", "env": )" +
                                             std::to_string(envNumber) + "}");
        engine::Resources::Rescan();
        NibGame::Config::Init();
    }
};

TEST_F(StartJSTest, MainRunsOnceWithTheEntryKeptAndTheMachineEndsAtItsNextTick) {
    StartPatchHost();
    NibGame::LoadingPage& page = MakeView();
    StartMachine(GameLoadState::StartJS);

    EXPECT_EQ(EntryVersion(), "v1");
    EXPECT_EQ(page.Progress(), 0.25f);
    EXPECT_EQ(Sdk().LoadSteps(), (std::vector<std::string>{"17"}));
    ASSERT_TRUE(startJs->Support());
    EXPECT_EQ(NibGame::InGameDebugAdapter::Support, startJs->Support());
    EXPECT_EQ(startJs->Support()->Entry().Get<std::string>("version"), "v1");
    // The script has already run within the start, yet the machine completes only at its next
    // tick, so the status is checked on both sides of one frame.
    EXPECT_NE(fsm->Status(), MirelFramework::FSMStatus::Complete);
    Frame();
    EXPECT_EQ(fsm->Status(), MirelFramework::FSMStatus::Complete);
    EXPECT_FALSE(log.Contains(engine::LogKind::Assert, "[Main]"));
}

TEST_F(StartJSTest, TheLoadersDebuggerSettingsApplyOutsideProductionOnly) {
    struct Case {
        int env;
        std::int32_t port;
    };
    // Environment 0 takes the loader's port 0, and the script environment then reports a real port
    // above zero. Environment 100 ignores the loader and keeps the -1 set below.
    for (const Case c : {Case{0, 0}, Case{100, -1}}) {
        SCOPED_TRACE(c.env);
        UseEnv(c.env);
        StartPatchHost();
        // A known starting value, so that -1 after the run proves the loader's setting was not
        // applied.
        Js().SetDebugPort(-1);
        context->DebugPort = 0; // any free loopback port
        context->WaitingDebug = false;
        StartMachine(GameLoadState::StartJS);
        EXPECT_EQ(Js().DebugPort(), c.port);
        EXPECT_EQ(Js().JsEnv()->DebuggerPort() > 0, c.port == 0);
        EXPECT_EQ(EntryVersion(), "v1");
        RestartForNextCase();
    }
}

TEST_F(StartJSTest, AFailedEntryIsRecordedWithItsReason) {
    struct Case {
        const char* script;
        const char* reason;
    };
    // Covers failures while parsing, importing, looking up main, running the top level and running
    // main. The last entry succeeds and must leave the reason empty.
    const Case cases[] = {
        {"export function main() {\n  let x = );\n}",
         "SyntaxError: expected expression, got ')' (GameRes/Js/game.mjs:2:11)"},
        {"import './missing.mjs';\nexport function main() {}", "Error: module not found: missing.mjs"},
        {"export function start() {}", "game.mjs has no export main"},
        {"throw new Error('top');\nexport function main() {}", "Error: top (GameRes/Js/game.mjs:1:7)"},
        {"export function main() {\n  throw new Error('boom');\n}",
         "Error: boom (main@GameRes/Js/game.mjs:2:9)"},
        {"export function main() { return { version: 'v1' }; }", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        extraAssets = {{"Js/game.mjs", c.script}};
        StartPatchHost();
        StartMachine(GameLoadState::StartJS);
        EXPECT_EQ(context->ScriptEntryError, c.reason);
        // The error itself is logged as before.
        const std::string reason = c.reason;
        // The log is searched without the source position: "Error: top (GameRes/Js/game.mjs:1:7)"
        // is cut to "Error: top". A reason without " (" is searched whole, and the empty reason of
        // the good script skips the search.
        EXPECT_TRUE(reason.empty() ||
                    log.Contains(engine::LogKind::Error, reason.substr(0, reason.find(" ("))));
        // Later errors are the game's, not the entry's.
        Js().Eval("throw new Error('later')", "later.js");
        EXPECT_EQ(context->ScriptEntryError, c.reason);
        RestartForNextCase();
    }
}

TEST(StartJSRules, AnErrorTextSplitsAtItsFirstLineBreak) {
    struct Case {
        std::string text, message, stack;
    };
    const std::vector<Case> cases = {
        {"Error: boom", "Error: boom", ""},
        {"Error: boom\nat a (game.mjs:1)\nat b (game.mjs:2)", "Error: boom",
         "at a (game.mjs:1)\nat b (game.mjs:2)"},
        {"\nonly a stack", "", "only a stack"},
    };
    for (const Case& c : cases) {
        // The line break itself belongs to neither part. Text without one is all message, and text
        // that starts with one has an empty message.
        const auto error = StartJSState::SplitScriptError(c.text);
        EXPECT_EQ(error.message, c.message) << c.text;
        EXPECT_EQ(error.stackTrace, c.stack) << c.text;
    }
}

TEST_F(StartJSTest, AnUncaughtScriptErrorReachesTheCrashReportAsAScriptError) {
    StartPatchHost();
    StartMachine(GameLoadState::StartJS);
    Js().Eval("throw new Error('boom')", "boom.js");
    ASSERT_EQ(crashSdk->crashes.size(), 1u);
    // A search with rfind at position 0 matches only a prefix, so the message must open the
    // report.
    EXPECT_EQ(crashSdk->crashes[0].rfind("Error: boom|", 0), 0u) << crashSdk->crashes[0];
    EXPECT_NE(crashSdk->crashes[0].find("|TYPESCRIPT"), std::string::npos);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[JSErr]"));

    // An empty error text adds no report, so the count stays at 1.
    StartJSState::OnScriptException("");
    EXPECT_EQ(crashSdk->crashes.size(), 1u);
}

} // namespace
