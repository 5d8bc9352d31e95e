/*
 * Drives console commands from the support object into a script entry's jsDebugCommand, with and
 * without a live runtime behind it. The forwarding test starts the engine, makes the support,
 * hands it the entry through Setup and only then sends commands. The fixture's engine is shared by
 * both steps of each test.
 */
#include "devtools/in_game_debug_command_support.h"

#include <gtest/gtest.h>

#include "framework/script/js_engine.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using NibGame::InGameDebugAdapter;
using NibGame::InGameDebugCommnadSupport;

class DebugCommandTest : public nibtest::PlayerTest {
protected:
    ~DebugCommandTest() override { js.PurgeEnv(); }
    MirelFramework::JsEngine js;
};

TEST_F(DebugCommandTest, ConsoleCommandsReachTheEntryObject) {
    js.InitEnv();
    auto entry =
        js.Eval<script::Object>("({ seen: [], jsDebugCommand(p) { this.seen.push(p); } })", "entry.js");
    auto support = InGameDebugCommnadSupport::MakeCurrent(&js);
    EXPECT_EQ(InGameDebugAdapter::Support, support);
    support->Setup(entry);
    // Collects before the first command, so anything the support set up without keeping it alive
    // would be gone by then.
    js.RequestFullGC();
    support->ExecuteJSDebugCommand("level.win 3");
    support->ExecuteJSDebugCommand("gold");
    EXPECT_EQ(entry.Get<std::vector<std::string>>("seen"), (std::vector<std::string>{"level.win 3", "gold"}));

    // A new script environment publishes a new support.
    auto next = InGameDebugCommnadSupport::MakeCurrent(&js);
    EXPECT_EQ(InGameDebugAdapter::Support, next);
}

TEST_F(DebugCommandTest, SupportMadeWithoutARuntimeForwardsNothing) {
    auto support = InGameDebugCommnadSupport::MakeCurrent(&js);
    EXPECT_TRUE(log.Contains(engine::LogKind::Assert, "[MirelJsEngine] is not initialized !"));
    support->ExecuteJSDebugCommand("ignored");

    // After the runtime is purged the old forwarder is inert.
    js.InitEnv();
    auto live = InGameDebugCommnadSupport::MakeCurrent(&js);
    // The entry throws when called, so a command that still got through after the purge would not
    // pass unnoticed as a quiet success.
    live->Setup(js.Eval<script::Object>("({ jsDebugCommand(p) { throw new Error(p); } })", "e.js"));
    js.PurgeEnv();
    live->ExecuteJSDebugCommand("after purge");
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "disposed script runtime"));
}

} // namespace
