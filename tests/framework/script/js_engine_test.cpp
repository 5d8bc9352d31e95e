/*
 * Exercises the script engine from before its start to after its purge: module loading through the
 * loader chain, evaluation, promise jobs and the release of destroyed native objects. Tests put
 * module texts or resource files in place, call Init, then drive scripts through typed callables
 * and check the results, the resource log, the engine log or the collected errors. One Update
 * first releases destroyed objects, up to the pool check step, and then runs pending script jobs;
 * several tests depend on that order. Calls made without a runtime give default values and log an
 * assert.
 */
#include "framework/script/js_engine.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/script/js_engine_holder.h"
#include "framework/script/puerts_builtin_script_loader.h"
#include "framework/script/vector_values.h"
#include "platform/engine/scene_object.h"
#include "tests/framework/script/js_engine_fixture.h"

namespace {

using engine::LogKind;
using jstest::JsEngineTest;
namespace Js = MirelFramework::Js;

// Stands in for the application context handed to "main".
struct Context {
    std::string title = "nib";
};

// An engine object that scripts hold.
class Probe : public engine::Object {
public:
    // A script reading this needs the native object behind its wrapper, so the read shows whether
    // that object has been released.
    int Twice() const { return static_cast<int>(Id()) * 2; }
};

// Needs no members, as the type checks use its typeid alone.
template <class T> struct Holder {};

class JsEngineScriptTest : public JsEngineTest {
protected:
    // Both classes are registered before Init creates a runtime, so scripts can use them from
    // their first line.
    void SetUp() override {
        JsEngineTest::SetUp();
        script::Class<Context>("Test.Context").Field("title", &Context::title);
        script::Class<Probe>("Test.Probe").Property("Twice", &Probe::Twice);
    }
};

TEST_F(JsEngineScriptTest, TwoModuleGraphLoadsThroughTheChainAndMainReturnsTheEntryObject) {
    res->AddScript("util.mjs", "export function twice(x) { return x * 2; }\n");
    res->AddScript("game.mjs",
                   "import { twice } from './util.mjs';\n"
                   "export function main(nib) {\n"
                   "  return { add(a, b) { return twice(a) + b; }, title() { return nib.title; } };\n"
                   "}\n");
    Init();
    Context ctx;
    script::Object entry = js->ExecuteModule("game.mjs", &ctx);
    // The script object returned by main is referenced from C++ alone, so this collection shows
    // that entry keeps it alive.
    js->RequestFullGC();
    ASSERT_TRUE(entry.IsValid());
    // twice(20) + 2 = 42, which also proves that the import of util.mjs was resolved.
    EXPECT_EQ(entry.Call<int>("add", 20, 2), 42);
    // The entry's closure holds the native context, not a copy of it, so the new title is seen.
    // The context must therefore outlive the use of entry.
    ctx.title = "changed";
    EXPECT_EQ(entry.Call<std::string>("title"), "changed");
    EXPECT_TRUE(errors.empty());

    // The built-in loader found neither module, so the bundle loader served both, once each.
    const std::vector<std::string> expected = {
        "exists Assets/GameRes/Js/game.mjs", "exists Assets/GameRes/Js/game.mjs",
        "load Assets/GameRes/Js/game.mjs",   "exists Assets/GameRes/Js/util.mjs",
        "exists Assets/GameRes/Js/util.mjs", "load Assets/GameRes/Js/util.mjs"};
    // Each module is asked about twice and loaded once. The requests for util.mjs follow the load
    // of game.mjs, because the import is known only once the importer's text has been read.
    EXPECT_EQ(res->calls, expected);
}

TEST_F(JsEngineScriptTest, ModuleErrorsNameTheBundleDebugPath) {
    res->AddScript("bad.mjs", "export function main() { throw new Error('bad main'); }");
    Init();
    Context ctx;
    // The exception does not pass into C++: the call gives an invalid object and the text goes to
    // the error handler.
    EXPECT_FALSE(js->ExecuteModule("bad.mjs", &ctx).IsValid());
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the path checked next may stand anywhere in the text.
    EXPECT_EQ(errors[0].rfind("Error: bad main\n", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("GameRes/Js/bad.mjs"), std::string::npos) << errors[0];
}

TEST_F(JsEngineScriptTest, BuiltinModuleIsAskedFirstAndShadowsTheBundleFile) {
    AddResource("js-builtin/game.mjs", "export function main() { return { who: () => 'builtin' }; }");
    res->AddScript("game.mjs", "export function main() { return { who: () => 'bundle' }; }");
    Init();
    // The cast gives the template a context type to deduce; main takes no parameter, so the null
    // is not used.
    EXPECT_EQ(js->ExecuteModule("game.mjs", static_cast<Context*>(nullptr)).Call<std::string>("who"),
              "builtin");
    // An empty log means the bundle was not even asked whether the file exists: the chain stopped
    // at the first loader.
    EXPECT_TRUE(res->calls.empty());
}

TEST_F(JsEngineScriptTest, BuiltinLoaderServesOnlyTheBridgeFolder) {
    AddResource("setting.json", "{}");
    AddResource("deployment.json", "{}");
    AddResource("js-builtin/lib/tool.cjs", "exports.six = () => 6;");
    Init();
    Js::JavaScriptLoader& chain = *js->Loader();
    // Both resources exist, but outside js-builtin/. The second name would match its resource once
    // ".mjs" is dropped, so it checks that the folder limit holds there too.
    EXPECT_FALSE(chain.FileExists("setting"));
    EXPECT_FALSE(chain.FileExists("deployment.mjs"));
    std::string debugPath;
    EXPECT_FALSE(chain.ReadFile("setting", debugPath).has_value());
    EXPECT_EQ(debugPath, "");

    // ".cjs" is dropped for the resource lookup; the cache keeps the full path.
    auto& builtin = static_cast<Js::PuertsBuiltinScriptLoader&>(*chain.loaders().front());
    EXPECT_TRUE(builtin.Contains("lib/tool.cjs"));
    EXPECT_FALSE(builtin.Contains("lib/missing.cjs"));
    // Only the hit is cached: the missing path and the names refused above left no entry.
    ASSERT_EQ(builtin.cache().size(), 1u);
    EXPECT_EQ(builtin.cache().begin()->first, "lib/tool.cjs");
    EXPECT_EQ(chain.ReadFile("lib/tool.cjs", debugPath).value_or(""), "exports.six = () => 6;");
    EXPECT_EQ(debugPath, "platform/script/Runtime/Resources/lib/tool.cjs");

    // The importer comes from the bundle and its import from the built-in loader, so one module
    // graph can span both. The named import also reads a CommonJS export.
    res->AddScript("game.mjs", "import { six } from './lib/tool.cjs'; export const main = () => six();");
    EXPECT_EQ(js->LoadModule<script::Function<int()>>("game.mjs", "main")(), 6);
    EXPECT_TRUE(errors.empty()) << errors[0];
}

// One suffix at most is removed, and only with its dot: "x.mjs.mjs" keeps its first ".mjs", and
// "mjs" alone stays as it is.
TEST(PuertsBuiltinScriptLoader, ResourceNameDropsOnlyTheModuleSuffixes) {
    const std::pair<const char*, const char*> cases[] = {{"game.mjs", "game"},
                                                         {"lib/a.cjs", "lib/a"},
                                                         {"plain.js", "plain.js"},
                                                         {"mjs", "mjs"},
                                                         {"x.mjs.mjs", "x.mjs"}};
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(Js::PuertsBuiltinScriptLoader::ResourceName(path), name) << path;
    }
}

TEST_F(JsEngineScriptTest, EvalBeforeInitEnvAndAfterPurgeEnvAssertsAndRunsNothing) {
    js->Eval("globalThis.ran = 1;", "early.js");
    EXPECT_EQ(js->Eval<int>("40 + 2", "early.js"), 0);
    EXPECT_FALSE(js->LoadModule<script::Function<int()>>("game.mjs", "main"));
    // One assert for each refused call: two Evals and one LoadModule, which gave 0 and an empty
    // function.
    EXPECT_EQ(log.Count(LogKind::Assert, "[MirelJsEngine] is not initialized !"), 3u);

    Init();
    // A result of 7 shows that the early script was dropped, not kept back for the new runtime.
    EXPECT_EQ(js->Eval<int>("typeof globalThis.ran === 'undefined' ? 7 : 0", "check.js"), 7);
    js->PurgeEnv();
    // Cleared so that the count below covers the late call alone.
    log.Clear();
    EXPECT_EQ(js->Eval<int>("1", "late.js"), 0);
    EXPECT_EQ(log.Count(LogKind::Assert, "[MirelJsEngine] is not initialized !"), 1u);
}

TEST_F(JsEngineScriptTest, PurgeEnvKeepsTheLoaderAndInitEnvAgainMakesANewRuntime) {
    Init();
    script::Runtime* first = js->JsEnv();
    Js::JavaScriptLoader* firstLoader = js->Loader();
    js->InitEnv(); // a second InitEnv while initialised does nothing
    EXPECT_EQ(js->JsEnv(), first);
    EXPECT_EQ(js->Loader(), firstLoader);

    // This callable is kept past the purge on purpose: it must then return the default value and
    // not run.
    auto kept = js->Eval<script::Function<int(int)>>("x => x + 1", "k.js");
    EXPECT_EQ(kept(1), 2);
    js->PurgeEnv();
    EXPECT_EQ(js->JsEnv(), nullptr);
    EXPECT_FALSE(js->IsInitialized());
    EXPECT_EQ(js->Loader(), firstLoader);
    js->Update(0.016f); // nothing to tick
    EXPECT_EQ(kept(1), 0);

    Init();
    EXPECT_NE(js->Loader(), firstLoader);
    EXPECT_EQ(js->Eval<int>("40 + 2", "again.js"), 42);
    // The old callable stays tied to the disposed runtime even though a new one is running;
    // otherwise this would give 2.
    EXPECT_EQ(kept(1), 0);
    // Two calls were made after the purge, yet the warning is logged once.
    EXPECT_EQ(log.Count(LogKind::Warning, "disposed script runtime"), 1u);
}

TEST_F(JsEngineScriptTest, PromiseContinuationRunsOnTheNextUpdate) {
    Init();
    js->Eval("globalThis.step = 0; Promise.resolve().then(() => { globalThis.step = 1; });", "p.js");
    // Eval leaves the promise job pending, so step is still 0; the Update below runs it.
    EXPECT_EQ(js->Eval<int>("step", "q"), 0);
    js->Update(0.016f);
    EXPECT_EQ(js->Eval<int>("step", "q"), 1);
}

TEST_F(JsEngineScriptTest, ThrowingScriptReachesTheInstalledHandler) {
    Init();
    js->Eval("function inner() { throw new Error('boom'); }\ninner();", "throws.js");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Error: boom\n", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("inner@throws.js:1"), std::string::npos) << errors[0];
}

TEST_F(JsEngineScriptTest, EvalAndLoadModuleGiveTypedCallables) {
    res->AddScript("game.mjs", "export const main = (a, b) => a + ':' + b; export const other = () => 'no';");
    Init();
    // The second argument does not pick the export here: "other" is asked for, but "x:3" is what
    // main returns, while other would give "no".
    auto join = js->LoadModule<std::function<std::string(std::string, int)>>("game.mjs", "other");
    EXPECT_EQ(join("x", 3), "x:3");
    auto scale = js->Eval<script::Function<glm::vec3(glm::vec2, float)>>(
        "(v, k) => ({ x: v.x * k, y: v.y * k, z: k })", "vec.js");
    // (1, 2) times 3 gives x = 3 and y = 6, and z is k itself. The plain script object is
    // converted by its x, y and z fields.
    EXPECT_EQ(scale(glm::vec2(1.0f, 2.0f), 3.0f), glm::vec3(3.0f, 6.0f, 3.0f));
}

// Releases of destroyed engine objects held by scripts, frame by frame.
class ReleaseCheckTest : public JsEngineScriptTest {
protected:
    // Scripts hold the probes in a global array and C++ holds them in a vector, so a fall in the
    // native count comes from the release check and not from garbage collection.
    void Hold(int count) {
        auto hold =
            js->Eval<script::Function<void(Probe*)>>("p => { (globalThis.held ||= []).push(p); }", "h.js");
        for (int i = 0; i < count; ++i) {
            probes.push_back(std::make_shared<Probe>());
            hold(probes.back().get());
        }
    }
    // Destroys the engine objects but keeps the shared pointers, so the pointers that scripts hold
    // still refer to live memory when the check looks at them.
    void DestroyAll() {
        for (auto& probe : probes) {
            engine::DestroyImmediate(probe.get());
        }
    }
    std::vector<std::shared_ptr<Probe>> probes;
};

TEST_F(ReleaseCheckTest, StepThreeReleasesFourDestroyedObjectsOverTwoFrames) {
    Init();
    ASSERT_EQ(js->ObjectPoolCheckStep(), 3);
    Hold(4);
    DestroyAll();
    // Destroying releases nothing by itself. The first Update then takes three, the step, leaving
    // 4 - 3 = 1, and the second takes the last.
    EXPECT_EQ(js->JsEnv()->NativeObjectCount(), 4u);
    js->Update(0.016f);
    EXPECT_EQ(js->JsEnv()->NativeObjectCount(), 1u);
    js->Update(0.016f);
    EXPECT_EQ(js->JsEnv()->NativeObjectCount(), 0u);
}

TEST_F(ReleaseCheckTest, StepZeroReleasesNothing) {
    Init();
    // A step of 0 turns the check off, so both destroyed objects are still counted after two
    // frames.
    js->SetObjectPoolCheckStep(0);
    Hold(2);
    DestroyAll();
    js->Update(0.016f);
    js->Update(0.016f);
    EXPECT_EQ(js->JsEnv()->NativeObjectCount(), 2u);
}

TEST_F(ReleaseCheckTest, CheckRunsBeforeTheTick) {
    Init();
    Hold(1);
    // The continuation waits for the tick inside Update, and what it finds in held[0] tells the
    // order: the released-object message can appear only if the check has already run.
    js->Eval("globalThis.seen = 'pending';"
             "Promise.resolve().then(() => { try { held[0].Twice; seen = 'alive'; } catch (e) { seen = "
             "e.message; } });",
             "later.js");
    DestroyAll();
    js->Update(0.016f);
    EXPECT_NE(js->Eval<std::string>("seen", "q").find("destroyed and released"), std::string::npos);
}

TEST_F(JsEngineTest, InitializationMakesTheHolderObjectUnderTheHostRoot) {
    engine::SceneObject* own = js->Root();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Parent(), root.get());
    EXPECT_EQ(js->SceneOwner(), own);
    ASSERT_NE(own->GetComponent<MirelFramework::JsEngineHolder>(), nullptr);
    EXPECT_EQ(own->GetComponent<MirelFramework::JsEngineHolder>()->JsEngine(), js.get());
    EXPECT_EQ(js->MirelRes(), res.get());
    EXPECT_EQ(js->DebugPort(), -1);
    // Initialising the host stops short of creating a runtime; that waits for InitEnv.
    EXPECT_FALSE(js->IsInitialized());
}

TEST(JsEngineTypes, TypeNameAndIsGenericType) {
    // The name comes without its namespace, and the template below also loses its arguments:
    // Holder<int> gives "Holder".
    EXPECT_EQ(MirelFramework::JsEngine::TypeName(typeid(Probe)), "Probe");
    EXPECT_EQ(MirelFramework::JsEngine::TypeName(typeid(Holder<int>)), "Holder");
    EXPECT_FALSE(MirelFramework::JsEngine::IsGenericType(typeid(Probe)));
    EXPECT_TRUE(MirelFramework::JsEngine::IsGenericType(typeid(Holder<int>)));
}

} // namespace
