/*
 * Exercises promises that C++ hands to a script and settles later. A bound call stores its promise
 * in gHanded, the test resolves or rejects it by index, and the script's continuations push to the
 * global array out, which Out() reads back as text. Settling and resuming are separate steps: the
 * state changes at once, but script code goes on only in the runtime's Tick.
 */
#include "platform/script/promise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/process_state.h"
#include "platform/script/binding.h"
#include "tests/platform/script/script_fixture.h"

namespace {

// Promises handed out by the bound calls below, for the test to settle.
std::vector<script::Promise> gHanded;

struct Job {};

void RegisterJobBindings() {
    script::Class<Job>("Test.Job")
        // Pending until the test settles it.
        .StaticMethod("Later",
                      [] { return script::Deferred([](script::Promise p) { gHanded.push_back(p); }); })
        // Already resolved when the call returns.
        .StaticMethod("Now", [](std::string v) {
            // v is captured by value, so the closure does not depend on the parameter of a call
            // that may have returned.
            return script::Deferred([v](const script::Promise& p) { p.Resolve(v); });
        });
}

class PromiseTest : public scripttest::ScriptTest {
protected:
    void SetUp() override {
        gHanded.clear();
        engine::ResetProcessState();
        RegisterJobBindings();
        ScriptTest::SetUp();
        runtime->Eval("globalThis.out = [];", "init.js");
    }
    // The handles are released while their runtime still exists, and the runtime goes before the
    // process state is reset.
    void TearDown() override {
        gHanded.clear();
        runtime.reset();
        engine::ResetProcessState();
    }
    std::string Out() { return runtime->Eval<std::string>("out.join(',')", "out.js"); }
};

// The first Tick runs with the promise pending and must not resume the script. Resolving then
// changes the state at once, while out stays as it was until the second Tick.
TEST_F(PromiseTest, ResolvedInALaterFrameTheAwaitGoesOnAtTheNextTick) {
    runtime->Eval("(async () => { out.push('start'); out.push('got ' + await Test.Job.Later()); })();",
                  "a.js");
    ASSERT_EQ(gHanded.size(), 1u);
    runtime->Tick();
    runtime->RequestFullGC(); // only the native side holds the promise
    EXPECT_EQ(Out(), "start");
    EXPECT_TRUE(gHanded[0].IsPending());

    EXPECT_TRUE(gHanded[0].Resolve(42));
    EXPECT_FALSE(gHanded[0].IsPending());
    EXPECT_FALSE(gHanded[0].Resolve(43)) << "a promise settles once";
    EXPECT_EQ(Out(), "start") << "continuations wait for the tick";
    runtime->Tick();
    EXPECT_EQ(Out(), "start,got 42");
    EXPECT_TRUE(errors.empty()) << errors[0];
}

// The async function runs up to its await and no further, even though the promise is already
// resolved, so 'after' is pushed first.
TEST_F(PromiseTest, ASettledAtOnceTaskStillResumesOnTheTick) {
    runtime->Eval("(async () => { out.push(await Test.Job.Now('ready')); })(); out.push('after');", "n.js");
    EXPECT_EQ(Out(), "after");
    runtime->Tick();
    EXPECT_EQ(Out(), "after,ready");
}

// The text given to Reject arrives as the message of a real Error. Only the second promise has no
// catch, so one report is expected, and it is there after the Tick.
TEST_F(PromiseTest, RejectionReachesCatchAsAnErrorAndUnhandledOnesAreReported) {
    runtime->Eval("Test.Job.Later().catch(e => out.push((e instanceof Error) + ' ' + e.message));"
                  "Test.Job.Later();",
                  "r.js");
    ASSERT_EQ(gHanded.size(), 2u);
    EXPECT_TRUE(gHanded[0].Reject("disk full"));
    EXPECT_TRUE(gHanded[1].Reject("nobody listens"));
    EXPECT_FALSE(gHanded[1].Resolve()) << "a rejected promise stays rejected";
    runtime->Tick();
    EXPECT_EQ(Out(), "true disk full");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Uncaught (in promise) Error: nobody listens", 0), 0u) << errors[0];
}

TEST_F(PromiseTest, APromiseOutlivingItsRuntimeIsInert) {
    runtime->Eval("Test.Job.Later().then(() => { throw new Error('ran'); });", "d.js");
    ASSERT_EQ(gHanded.size(), 1u);
    runtime->Dispose();
    // Nobody settled this promise, so a false IsPending does not by itself mean it was settled;
    // disposal ends the pending state too.
    EXPECT_FALSE(gHanded[0].IsPending());
    EXPECT_EQ(gHanded[0].Raw(), nullptr);
    EXPECT_FALSE(gHanded[0].Resolve(1));
    EXPECT_FALSE(gHanded[0].Reject("late"));

    // A new runtime is not reached by the old promise either.
    Create();
    EXPECT_FALSE(gHanded[0].Resolve(1));
    runtime->Tick();
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_TRUE(log.OfKind(engine::LogKind::Warning).empty());
}

} // namespace
