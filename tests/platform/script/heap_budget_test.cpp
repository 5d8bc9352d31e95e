// The script heap's budget: objects and typed arrays alike are stopped at it, the out-of-memory
// report names it, and the low-memory handler runs once past its share.

#include <string>

#include "tests/platform/script/script_fixture.h"

namespace {

constexpr std::uint64_t kBudget = 64ull << 20;

class HeapBudgetTest : public scripttest::ScriptTest {
protected:
    void SetUp() override {
        script::RuntimeOptions options;
        options.heapBudgetBytes = kBudget;
        runtime = std::make_unique<script::Runtime>(loader, options);
        runtime->SetErrorHandler([this](const std::string& text) { errors.push_back(text); });
        runtime->SetLowMemoryHandler([this] { ++lowMemoryCalls; });
    }

    int lowMemoryCalls = 0;
};

TEST_F(HeapBudgetTest, AnAllocationLoopStopsAtTheBudgetAndTheReportNamesIt) {
    const char* loops[] = {
        "(() => { const keep = []; for (;;) keep.push({ n: keep.length }); })();",
        "(() => { const keep = []; for (;;) keep.push(new Uint8Array(1 << 20)); })();",
    };
    for (const char* loop : loops) {
        SCOPED_TRACE(loop);
        errors.clear();
        EXPECT_FALSE(runtime->Eval(loop, "eat.js"));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("out of memory: the script heap holds ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find("; its budget is 64 MiB"), std::string::npos) << errors[0];
        runtime->RequestFullGC();
        EXPECT_EQ(runtime->Eval<int>("6 * 7", "after.js"), 42);
    }
}

TEST_F(HeapBudgetTest, TheLowMemoryHandlerRunsOncePastItsShare) {
    // Four MiB a frame, kept: past 80% of the budget after some frames, out of memory later.
    runtime->Eval("globalThis.keep = [];", "init.js");
    for (int frame = 0; frame < 20 && errors.empty(); ++frame) {
        runtime->Eval("for (let i = 0; i < 4; ++i) keep.push(new Uint8Array(1 << 20));", "frame.js");
        runtime->Tick();
    }
    EXPECT_EQ(lowMemoryCalls, 1);
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "of its 64 MiB budget"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("out of memory: ", 0), 0u) << errors[0];
}

} // namespace
