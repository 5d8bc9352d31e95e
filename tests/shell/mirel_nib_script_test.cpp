// A script's main(nib) reaches every module through the context and registers its callbacks.

#include <string>

#include <gtest/gtest.h>

#include "framework/event/life_cycle_event.h"
#include "framework/script/ijs_engine.h"
#include "platform/script/value.h"
#include "shell/mirel_nib.h"
#include "tests/support/shell/nib_context_fixture.h"

namespace {

using NibGame::MirelNib;

class MirelNibScriptTest : public nibtest::NibContextTest {};

// Problems are collected in seen instead of thrown, so one run reports them all. The closing
// success line is printed only when seen stays empty, which lets a single log check cover the
// module names, Instance and EnvName. The update callback counts its own calls, so the test can
// tell one frame from the next.
constexpr const char* kMain = R"JS(
(nib) => {
    const seen = [];
    const modules = ["Env", "Event", "Audio", "Pool", "Effect", "TickMng", "CurveMng", "Perf", "Http",
                     "JsEngine", "Res", "CameraMng", "CanvasMng", "ActionManagerHolder", "TutorialManager"];
    for (const name of modules) {
        if (!nib[name]) seen.push("missing " + name);
    }
    if (NibGame.MirelNib.Instance !== nib) seen.push("Instance differs");
    if (nib.Env.EnvName !== "Mirel") seen.push("EnvName " + nib.Env.EnvName);
    let frames = 0;
    nib.RegisterJsLifeCycleUpdate((dt) => { frames++; console.log("update " + frames + " " + dt); });
    nib.RegisterJsLifeCycleEvent((e) => console.log("life " + e.Type));
    nib.OnLowMemory = () => console.log("low memory slot");
    nib.OnLowMemory();
    console.log(seen.length ? seen.join(", ") : "all modules reached");
}
)JS";

TEST_F(MirelNibScriptTest, MainReachesEveryModuleAndItsCallbacksRun) {
    MirelNib& nib = MakeRunningContext();
    nib.JsEngine()->InitEnv();
    // Eval hands back the arrow function without running it; the assert stops the test before an
    // empty function could be called.
    auto main = nib.JsEngine()->Eval<script::Function<void(MirelNib*)>>(kMain, "main.js");
    ASSERT_TRUE(main);
    main(&nib);
    EXPECT_TRUE(log.Contains("all modules reached"));
    EXPECT_TRUE(log.Contains("low memory slot"));

    nib.DoUpdate(0.5f);
    EXPECT_TRUE(log.Contains("update 1 0.5"));
    nib.OnLifeCycle(MirelFramework::LifeCycleEventType::ApplicationPause);
    nib.OnLifeCycle(MirelFramework::LifeCycleEventType::ApplicationExit);
    // Event types print as numbers in the script: 0 for the pause, 3 for the exit.
    EXPECT_TRUE(log.Contains("life 0"));
    EXPECT_TRUE(log.Contains("life 3"));

    // Once the runtime is gone, the callbacks it left behind are inert.
    nib.JsEngine()->PurgeEnv();
    nib.DoUpdate(0.5f);
    // The log is not cleared, so the checks below look for text that nothing earlier could have
    // written: a second update, and the resume event, which was not sent while the runtime lived.
    nib.OnLifeCycle(MirelFramework::LifeCycleEventType::ApplicationResume);
    EXPECT_FALSE(log.Contains("update 2"));
    EXPECT_FALSE(log.Contains("life 1"));
}

} // namespace
