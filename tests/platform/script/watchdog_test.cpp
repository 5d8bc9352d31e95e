// The watchdog ends stuck script calls: past its limit (stack logged first) or on a stop request;
// the termination cannot be caught and the runtime goes on.

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/script/watchdog.h"
#include "tests/platform/script/script_fixture.h"

namespace {

using scripttest::ScriptTest;

// The function would swallow an ordinary exception and return 1. Getting 0 back, with caught never
// set, shows that the termination passed by both the catch block and the return. The evaluated
// text ends with the name spin, which makes the function its value.
TEST_F(ScriptTest, AStuckCallEndsAtTheLimitUncaughtWithItsStackLoggedAndTheRuntimeGoesOn) {
    script::Watchdog watchdog(std::chrono::milliseconds(100));
    auto spin = runtime->Eval<script::Function<int()>>(
        "function spin() { try { for (;;) {} } catch (e) { globalThis.caught = true; } return 1; }\nspin",
        "spin.js");
    EXPECT_EQ(spin(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0].rfind(
            "uncatchable termination: the script call ran longer than the 0.1 s limit\nspin@spin.js:1", 0),
        0u)
        << errors[0];
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "[script] a script call ran longer than 0.1 s; its stack:\nspin@spin.js:1"));
    EXPECT_TRUE(watchdog.Overran());
    EXPECT_TRUE(runtime->Eval<bool>("globalThis.caught === undefined", "after.js"));
}

// Both jobs are queued by the Eval and run in the same Tick. Ending the first must not drop the
// rest of the queue, so the second still sets its flag.
TEST_F(ScriptTest, AStuckPromiseJobIsEndedAndReportedAndTheOtherJobsRun) {
    script::Watchdog watchdog(std::chrono::milliseconds(100));
    runtime->Eval("Promise.resolve().then(() => { for (;;) {} });\n"
                  "Promise.resolve().then(() => { globalThis.after = true; });",
                  "jobs.js");
    runtime->Tick();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0].rfind("uncatchable termination: the script call ran longer than the 0.1 s limit\n", 0), 0u)
        << errors[0];
    EXPECT_TRUE(runtime->Eval<bool>("globalThis.after", "after.js"));
}

TEST_F(ScriptTest, AStopEndsTheCallRunningThenAndLaterCallsRun) {
    // An hour's limit cannot be reached here, so only the stop request can end the loop, and
    // Overran has to stay false.
    script::Watchdog watchdog(std::chrono::hours(1));
    std::atomic<bool> spinning{false};
    // Another thread asks for the stop once the script is in its loop, as a signal handler would.
    std::thread stopper([&spinning] {
        while (!spinning) {
            std::this_thread::yield();
        }
        script::Watchdog::RequestStop();
    });
    auto spin = runtime->Eval<script::Function<void(std::function<void()>)>>(
        "(started) => { started(); for (;;) {} }", "stop.js");
    // The flag is set from inside the script call, so the request cannot come before the call has
    // begun.
    spin([&spinning] { spinning = true; });
    // Joined before the ASSERT, which may return early: destroying a thread that is still joinable
    // would end the process.
    stopper.join();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("uncatchable termination: the run was asked to stop\n@stop.js:1", 0), 0u)
        << errors[0];
    EXPECT_FALSE(watchdog.Overran());
    EXPECT_EQ(runtime->Eval<int>("let n = 0; for (let i = 0; i < 1e6; ++i) n += 1; n", "later.js"), 1000000);
}

} // namespace
