#include <gtest/gtest.h>

#include "framework/host/mirel_components.h"
#include "framework/script/js_engine_holder.h"
#include "tests/framework/script/js_engine_fixture.h"

namespace {

using jstest::JsEngineTest;

// Scripts reach the module through its holder, and the host's bound members.
TEST_F(JsEngineTest, ScriptsReachTheModuleAndTheHostThroughTheBridge) {
    Init();
    auto* holder = js->Root()->GetComponent<MirelFramework::JsEngineHolder>();
    auto use = js->Eval<script::Function<std::string(MirelFramework::JsEngineHolder*)>>(
        "h => { const e = h.JsEngine; e.ObjectPoolCheckStep = 5;"
        " return [e.ModuleName, e.IsInitialized, e.DebugPort].join(','); }",
        "use.js");
    EXPECT_EQ(use(holder), "MirelJsEngine,true,-1");
    EXPECT_EQ(js->ObjectPoolCheckStep(), 5);

    auto* key = js->Root()->AddComponent<MirelFramework::MirelKey>();
    auto setKey =
        js->Eval<script::Function<void(MirelFramework::MirelKey*)>>("k => { k.key = 'main'; }", "key.js");
    setKey(key);
    EXPECT_EQ(key->key, "main");
    EXPECT_EQ(js->Eval<int>("MirelFramework.LifeCycleEventType.ApplicationExit", "enum.js"), 3);
    EXPECT_EQ(js->Eval<std::string>("MirelFramework.MirelExtension.RemoveExtension('a/b.mjs')", "ext.js"),
              "a/b");
    EXPECT_TRUE(errors.empty()) << errors[0];
}

} // namespace
