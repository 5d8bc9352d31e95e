// Scripts reach the performance module and the debug panel through their bindings.

#include <optional>

#include <gtest/gtest.h>

#include "framework/perf/debug_pannel.h"
#include "platform/assets/scene_template.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "tests/framework/perf/perf_fixture.h"

namespace {

using MirelFramework::DebugPannel;
using MirelFramework::DefaultPerf;

// Answers each lookup with nothing: the test passes its source text straight to Eval and loads no
// module files.
class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

class PerfBindingsTest : public perftest::PerfTest {
protected:
    void SetUp() override {
        // MakeHost runs without scripts, so the host has no script engine and the runtime made
        // here is the one that evaluates the code.
        MakeHost();
        runtime = std::make_unique<script::Runtime>(std::make_shared<NoModules>());
        runtime->SetErrorHandler([this](const std::string& text) { errors.push_back(text); });
    }
    void TearDown() override {
        // runtime is declared before errors and would otherwise be destroyed after it. Resetting
        // it here ends it while the error handler's target and the host still exist.
        runtime.reset();
        PerfTest::TearDown();
    }

    std::unique_ptr<script::Runtime> runtime;
    std::vector<std::string> errors;
};

TEST_F(PerfBindingsTest, ScriptsDriveThePerformanceModuleAndThePanel) {
    auto panelTemplate = engine::SceneObject::Create("DebugPannel", &assets::TemplateHolder());
    panelTemplate->AddComponent<DebugPannel>();
    auto button = engine::SceneObject::Create("Button", panelTemplate.get());
    button->SetActive(false);
    button->AddComponent<engine::ui::Button>();
    // The panel under test is the copy that Instantiate makes, not the component added to the
    // template above.
    DebugPannel* panel = engine::Instantiate(*panelTemplate)->GetComponent<DebugPannel>();

    // The script evaluates to an arrow function, which Eval returns as a typed native callable;
    // seen is put on globalThis so that a later Eval can read it.
    auto run = runtime->Eval<script::Function<std::string(DefaultPerf*, DebugPannel*)>>(R"(
        globalThis.seen = [];
        (perf, panel) => {
            perf.IsShowFPS = true;
            perf.EnableFrameTime(true);
            perf.IsShowFrameTiming = false;
            perf.GCCollect();
            panel.Register('Reload', v => seen.push(v), MirelFramework.DebugType.Button);
            return [perf.ModuleName, perf.FPSCount, perf.IsShowFPS, perf.IsShowFrameTiming,
                    perf.IsFrameTimeReady, perf.CPUFrameTime, perf.GPUFrameTime].join(',');
        })",
                                                                                        "perf.js");
    // No frame has run since the host was built, so the FPS count is still 0 and both frame times
    // are -1.
    EXPECT_EQ(run(perf.get(), panel), "MirelPerf,0,true,false,false,-1,-1");
    EXPECT_TRUE(perf->IsShowFPS());

    ASSERT_EQ(panel->Entries().size(), 1u);
    // The click comes after run has returned, so it also shows that the registered script callback
    // outlives the call that passed it in.
    panel->Entries()[0].item->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(runtime->Eval<std::string>("JSON.stringify(seen)", "seen.js"), "[true]");
    // errors.front() is evaluated only when the expectation fails, which means the vector has an
    // element.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
