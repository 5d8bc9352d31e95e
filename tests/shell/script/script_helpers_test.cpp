/*
 * Covers the small helpers that scripts call: string and value caches, a pooled vector list, layer
 * and shadow settings, pings and the scroller delegate. Most tests use the C++ side directly; the
 * last one repeats the key calls from JavaScript to check the bindings. The pings run as routines
 * on a host root object and advance only when the player is stepped, so their time limit counts
 * frame time. The caches are static, and tests that expect fixed ids or unset keys rely on
 * starting from clean process state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/host/coroutine_behaviour.h"
#include "framework/host/mirel_env.h"
#include "platform/engine/errors.h"
#include "platform/engine/process_state.h"
#include "platform/engine/quality_settings.h"
#include "platform/engine/scene_object.h"
#include "platform/net/web_request.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "shell/script/default_scroller_delegate.h"
#include "shell/script/fextension.h"
#include "shell/script/host_mem_cache.h"
#include "shell/script/perf_extension.h"
#include "shell/script/string_cache.h"
#include "shell/script/vector4_list.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/net/http_test_server.h"

namespace {

using NibGame::HostMemCache;
using NibGame::StringCache;

class ScriptHelpersTest : public nibtest::PlayerTest {};

TEST_F(ScriptHelpersTest, StringCacheGivesStableOneBasedIds) {
    // Ids are handed out in order of first registration, and repeating a string returns its old
    // id, so a script may register the same path freely and keep the number.
    EXPECT_EQ(StringCache::Register("fx/boom"), 1);
    EXPECT_EQ(StringCache::Register("fx/pop"), 2);
    EXPECT_EQ(StringCache::Register("fx/boom"), 1);
    EXPECT_EQ(StringCache::Get(1), "fx/boom");
    EXPECT_EQ(StringCache::Get(2), "fx/pop");
    // 0 is below the first id and 3 is one past the last; both throw, so an id that was never
    // handed out cannot pass for an empty string.
    EXPECT_THROW(StringCache::Get(0), engine::ArgumentError);
    EXPECT_THROW(StringCache::Get(3), engine::ArgumentError);
}

TEST_F(ScriptHelpersTest, HostMemCacheAnswersTheDefaultUntilSetAndReplaces) {
    // Asking with a default must not store it, and a later Set replaces the earlier value without
    // complaint.
    EXPECT_EQ(HostMemCache::Get("loadingType", "none"), "none");
    HostMemCache::Set("loadingType", "Startup");
    HostMemCache::Set("loadingType", "Reload");
    EXPECT_EQ(HostMemCache::Get("loadingType", "none"), "Reload");
}

TEST_F(ScriptHelpersTest, Vector4ListReturnsToItsPoolEmptyWithItsCapacity) {
    auto list = NibGame::Vector4List::Create();
    for (int i = 0; i < 10; ++i) {
        list->Add(glm::vec4(static_cast<float>(i)));
    }
    // Capacity is taken after growing to ten items, so the comparison at the end shows that reuse
    // keeps the allocation and drops only the contents.
    const auto capacity = list->Data().capacity();
    // The raw pointer is kept purely for comparing identity once the handle has been released.
    NibGame::Vector4List* raw = list.get();
    list->Dispose();
    // The test's own reference is dropped as well before the next Create, which must then give
    // back the same object.
    list.reset();
    auto again = NibGame::Vector4List::Create();
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->Count(), 0);
    EXPECT_EQ(again->Data().capacity(), capacity);
}

TEST_F(ScriptHelpersTest, SetLayerReachesEveryDescendant) {
    auto top = engine::SceneObject::Create("top");
    auto a = engine::SceneObject::Create("a", top.get());
    auto b = engine::SceneObject::Create("b", a.get());
    auto c = engine::SceneObject::Create("c", top.get());
    // b is two levels down, so reaching it proves that the walk goes deeper than direct children.
    NibGame::FExtension::SetLayer(*top, 5);
    for (const auto* o : {top.get(), a.get(), b.get(), c.get()}) {
        EXPECT_EQ(o->Layer(), 5) << o->Name();
    }
    // Applied to a alone, the change must reach its child b and leave the sibling c at 5.
    NibGame::FExtension::SetLayer(*a, 2);
    EXPECT_EQ(b->Layer(), 2);
    EXPECT_EQ(c->Layer(), 5);
}

TEST_F(ScriptHelpersTest, ShadowResolutionsOfLevelsWithoutAPipelineAssetStayAtTheDefault) {
    // Only level 1 gets a pipeline asset. Setting level 0 to 4096 is then ignored without an
    // error, and its getters answer 1024.
    engine::QualitySettings::SetPipelineAsset(1, engine::PipelineShadowSettings{});
    NibGame::PerfExtension::SetMainlightShadowmapResolution(0, 4096);
    NibGame::PerfExtension::SetMainlightShadowmapResolution(1, 512);
    NibGame::PerfExtension::SetAdditionallightShadowmapResolution(1, 256);
    EXPECT_EQ(NibGame::PerfExtension::GetMainlightShadowmapResolution(0), 1024);
    EXPECT_EQ(NibGame::PerfExtension::GetAdditionallightShadowmapResolution(0), 1024);
    // The two lights were given different sizes, so a mix-up between the main and the additional
    // setting would show.
    EXPECT_EQ(NibGame::PerfExtension::GetMainlightShadowmapResolution(1), 512);
    EXPECT_EQ(NibGame::PerfExtension::GetAdditionallightShadowmapResolution(1), 256);
}

TEST_F(ScriptHelpersTest, ScrollerDelegatePrefersTheDirectCallbackAndShowsNoCellsWithoutEither) {
    auto obj = engine::SceneObject::Create("list");
    auto* scroller = obj->AddComponent<ui::RecyclingScroller>();
    auto* delegate = obj->AddComponent<DefaultScrollerDelegate>();
    EXPECT_EQ(delegate->GetNumberOfCells(scroller), 0);
    delegate->numberOfCells = 9;
    // The answer field counts only once an action has had the chance to fill it, so a leftover 9
    // must not produce cells.
    EXPECT_EQ(delegate->GetNumberOfCells(scroller), 0) << "no action: the answer field is not read";
    delegate->getNumberOfCells = [](ui::RecyclingScroller*) { return 4; };
    EXPECT_EQ(delegate->GetNumberOfCells(scroller), 4);
    delegate->cellViewSize = 12.5f;
    // Cell size differs from cell count here: with no callback set, the field itself is the
    // answer.
    EXPECT_FLOAT_EQ(delegate->GetCellViewSize(scroller, 3), 12.5f);
}

// Pings against the loopback server on the default host's routine component.
class PingTest : public ScriptHelpersTest {
protected:
    PingTest() {
        server.Start();
        root = engine::SceneObject::Create("Mirel");
        // Ping runs its routine on the default host, so the environment needs a root object before
        // any test body starts one.
        env.Initialize(root.get());
    }
    ~PingTest() override {
        // Engine state is reset while the server is still up, so no request outlives the thing it
        // is talking to.
        engine::ResetProcessState();
        server.Stop();
    }
    // Frames of 0.1 s until the task is done (5 s of real time at most for the transfer).
    bool StepUntilDone(const NibGame::PingTask& task) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!task.IsDone() && std::chrono::steady_clock::now() < deadline) {
            // Two clocks run here: each step adds 0.1 s of frame time at once, while the transfer
            // needs real time, which the yield helps it get.
            player.Step(0.1);
            std::this_thread::yield();
        }
        return task.IsDone();
    }

    nibtest::HttpTestServer server;
    MirelFramework::MirelEnv env{"Mirel"};
    std::shared_ptr<engine::SceneObject> root;
};

TEST_F(PingTest, AnswerOf200GivesElapsedMillisecondsAndOthersMinusOne) {
    // Frame time runs far ahead of the loopback transfer here: a generous limit.
    auto ok = NibGame::PerfExtension::Ping(server.Url("/status/200"), 100000.0f);
    // Both pings are started before either is waited for. At 0.1 s a step, a limit of 100000 s
    // allows about a million frames.
    auto missing = NibGame::PerfExtension::Ping(server.Url("/status/404"), 100000.0f);
    ASSERT_TRUE(StepUntilDone(*ok));
    ASSERT_TRUE(StepUntilDone(*missing));
    EXPECT_GE(ok->Result(), 0);
    // Elapsed time is summed from frames of 100 ms, so the result is a multiple of 100 and tells
    // nothing finer than a frame.
    EXPECT_EQ(ok->Result() % 100, 0) << "frame granularity";
    EXPECT_EQ(missing->Result(), -1);
    EXPECT_NE(root->GetComponent<MirelFramework::CoroutineBehaviour>(), nullptr);
}

TEST_F(PingTest, OnlyWebUrlsArePinged) {
    EXPECT_THROW(NibGame::PerfExtension::Ping("file:///etc/hostname", 1.0f), engine::ArgumentError);
    // The URL is checked before any work begins, so a rejected ping does not even add the routine
    // component to the root.
    EXPECT_EQ(root->GetComponent<MirelFramework::CoroutineBehaviour>(), nullptr) << "nothing was started";
}

TEST_F(PingTest, StalledAnswerTimesOutAfterSecsOfFrameTime) {
    auto stalled = NibGame::PerfExtension::Ping(server.Url("/slow?ms=10000"), 0.55f);
    player.Step(0.1, 5); // elapsed 0.5: not yet beyond secs
    EXPECT_FALSE(stalled->IsDone());
    // The sixth frame brings the total to 0.6 s, past the limit of 0.55. The odd limit keeps the
    // comparison clear of rounding in repeated sums of 0.1.
    player.Step(0.1, 1);
    ASSERT_TRUE(stalled->IsDone());
    EXPECT_EQ(stalled->Result(), -1);
}

// The helpers as scripts see them, through the real bridge.
class NoModules : public script::ILoader {
public:
    // All scripts here are passed to Eval as text, so the loader has nothing to serve and reports
    // that no module exists.
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

TEST_F(ScriptHelpersTest, ScriptsReachTheHelpersThroughTheBridge) {
    std::vector<std::string> errors;
    script::Runtime runtime(std::make_shared<NoModules>());
    runtime.SetErrorHandler([&](const std::string& text) { errors.push_back(text); });

    // Two new strings in a fresh cache get ids 1 and 2, so the sum is 1 + 2 * 10 = 21; weighting
    // the second id by ten also fixes which string got which.
    EXPECT_EQ(runtime.Eval<int>("NibGame.StringCache.Register('a') + NibGame.StringCache.Register('b') * 10",
                                "s.js"),
              21);
    runtime.Eval("NibGame.HostMemCache.Set('k', 'v')", "h.js");
    // Written by the script and read from C++: both sides share one store.
    EXPECT_EQ(HostMemCache::Get("k", ""), "v");
    EXPECT_EQ(runtime.Eval<std::string>("NibGame.HostMemCache.Get('none', 'dft')", "h.js"), "dft");
    // One item plus its w of 4 gives 5. The sum is taken before Dispose, since disposing empties
    // the list.
    EXPECT_EQ(runtime.Eval<int>("const l = NibGame.Vector4List.Create(); l.Add({x: 1, y: 2, z: 3, w: 4});"
                                "const n = l.Count + l.Data[0].w; l.Dispose(); n",
                                "v.js"),
              5);

    auto obj = engine::SceneObject::Create("held");
    // The script stores the object in a global, so its wrapper stays reachable after the call and
    // can be tested again once the native object is destroyed.
    auto isNull = runtime.Eval<script::Function<bool(engine::SceneObject*)>>(
        "o => { globalThis.kept = o; return EngineObjectExtension.IsNull(o); }", "n.js");
    EXPECT_FALSE(isNull(obj.get()));
    // From here on the script holds a wrapper whose engine object is gone; IsNull must report that
    // instead of failing on it.
    engine::DestroyImmediate(obj.get());
    EXPECT_TRUE(runtime.Eval<bool>("EngineObjectExtension.IsNull(kept)", "n.js"));
    runtime.CheckNativeObjects(10); // released: still null, not an error
    EXPECT_TRUE(runtime.Eval<bool>("EngineObjectExtension.IsNull(kept) && EngineObjectExtension.IsNull(null)",
                                   "n.js"));

    // The action form answers by writing the answer field.
    auto list = engine::SceneObject::Create("list");
    auto* delegate = list->AddComponent<DefaultScrollerDelegate>();
    auto* scroller = list->AddComponent<ui::RecyclingScroller>();
    // Any bound engine object is one to the null test, a component as much as a scene object.
    auto componentIsNull = runtime.Eval<script::Function<bool(ui::RecyclingScroller*)>>(
        "o => EngineObjectExtension.IsNull(o)", "n.js");
    EXPECT_FALSE(componentIsNull(scroller));
    auto setup = runtime.Eval<script::Function<void(DefaultScrollerDelegate*)>>(
        "d => d.WhenGetNumberOfCells(data => { d.numberOfCells = data.dataIndex + 7; })", "d.js");
    setup(delegate);
    // The callback writes dataIndex + 7 into the field, so an answer of 7 means that the count
    // query passes a dataIndex of 0, and that the delegate reads the field after the action has
    // run.
    EXPECT_EQ(delegate->GetNumberOfCells(scroller), 7);
    // The streamed errors[0] is evaluated only when the expectation fails, and then the list has
    // at least one entry.
    EXPECT_TRUE(errors.empty()) << errors[0];
}

} // namespace
