#include <gtest/gtest.h>

#include "framework/host/mirel_components.h"
#include "framework/script/js_engine_holder.h"
#include "platform/engine/type_registry.h"
#include "tests/framework/script/js_engine_fixture.h"

namespace jsbind {

template <class T> struct Box {};
struct Plain {};

} // namespace jsbind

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

// Scripts run another module's main with a context of their own, take its main, ask the loader
// chain and name registered types.
TEST_F(JsEngineTest, ScriptsRunModulesAskTheLoaderChainAndNameRegisteredTypes) {
    engine::TypeRegistry::Register<jsbind::Box<int>>("jsbind.Box");
    engine::TypeRegistry::Register<jsbind::Plain>("jsbind.Plain");
    res->AddScript("side.mjs", "export function main(ctx) { return { got: ctx.tag + '!' }; }");
    Init();
    auto* holder = js->Root()->GetComponent<MirelFramework::JsEngineHolder>();
    auto use = js->Eval<script::Function<std::string(MirelFramework::JsEngineHolder*)>>(
        "h => { const e = h.JsEngine; const J = MirelFramework.JsEngine;"
        " const main = e.LoadModule('side.mjs');"
        " return [e.ExecuteModule('side.mjs', { tag: 'nib' }).got, typeof main, main({ tag: 'x' }).got,"
        " e.ExecuteModule('none.mjs', {}), e.Loader.FileExists('side.mjs'), e.Loader.FileExists('none.mjs'),"
        " J.TypeName('jsbind.Box'), J.IsGenericType('jsbind.Box'), J.TypeName('jsbind.Plain'),"
        " J.IsGenericType('jsbind.Plain')].join(); }",
        "modules.js");
    EXPECT_EQ(use(holder), "nib!,function,x!,,true,false,Box,true,Plain,false");
    // The missing module is reported as the runtime reports it; the call still answers null.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("module not found: none.mjs"), std::string::npos) << errors[0];
}

} // namespace
