/*
 * Covers the script runtime from the C++ side: loading modules, evaluating code into typed values
 * and callables, reporting errors, and disposal. Module texts come from the fixture's in-memory
 * loader, whose read counts reveal what was cached, and uncaught errors end up in the errors
 * vector. Eval and LoadModule report a failure through that handler and return false, while typed
 * calls return a default value. Promise continuations wait for Tick, so tests that depend on them
 * must call it.
 */
#include "platform/script/runtime.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/errors.h"
#include "platform/engine/time.h"
#include "tests/platform/script/script_fixture.h"

namespace {

using scripttest::ScriptTest;

TEST_F(ScriptTest, ModuleGraphLoadsThroughTheLoaderAndReturnsAnEntryObject) {
    loader->files["util.mjs"] = "export function twice(x) { return x * 2; }\n";
    loader->files["game.mjs"] =
        "import { twice } from './util.mjs';\n"
        "export function main(ctx) {\n"
        "  return { ctx, add(a, b) { return twice(a) + b; }, name() { return ctx.title; } };\n"
        "}\n";
    auto main = runtime->ModuleExport<script::Function<script::Object(script::Object)>>("game.mjs", "main");
    ASSERT_TRUE(main.IsValid());
    script::Object ctx = runtime->Eval<script::Object>("({ title: 'nib' })", "ctx.js");
    script::Object entry = main(ctx);
    // The collection runs while only C++ handles refer to entry and ctx, so the calls below work
    // only if those handles keep their objects alive.
    runtime->RequestFullGC();
    ASSERT_TRUE(entry.IsValid());
    // twice(20) + 2 gives 42, which also shows that the method still reaches the function imported
    // by its module.
    EXPECT_EQ(entry.Call<int>("add", 20, 2), 42);
    EXPECT_EQ(entry.Call<std::string>("name"), "nib");
    EXPECT_TRUE(entry.Get<script::Object>("ctx") == ctx);

    // Each module is compiled once per runtime, however often it is asked for.
    runtime->LoadModule("game.mjs");
    // './util.mjs' asked for directly and as imported by game.mjs come down to the same path, so
    // the module is found and not read again.
    runtime->LoadModule("./util.mjs");
    EXPECT_EQ(loader->reads["game.mjs"], 1);
    EXPECT_EQ(loader->reads["util.mjs"], 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ScriptTest, RelativeSpecifiersResolveAgainstTheImporter) {
    loader->files["lib/a.mjs"] = "import { b } from '../shared/b.mjs'; export const a = b + 1;";
    loader->files["shared/b.mjs"] = "import { c } from './c.mjs'; export const b = c + 1;";
    loader->files["shared/c.mjs"] = "export const c = 1;";
    EXPECT_EQ(runtime->ModuleExport<int>("lib/a.mjs", "a"), 3);
}

// The run counters live on globalThis because they must survive a module being dropped and run
// again. The "Js/" in the expected text is the debug path that the loader gives, not the module's
// own path.
TEST_F(ScriptTest, ModuleThatThrowsIsReportedAndDroppedWithItsImporters) {
    loader->files["ok.mjs"] = "globalThis.okRuns = (globalThis.okRuns || 0) + 1; export const ok = 1;";
    loader->files["bad.mjs"] =
        "globalThis.badRuns = (globalThis.badRuns || 0) + 1; throw new Error('bad module');";
    loader->files["game.mjs"] = "import './ok.mjs'; import './bad.mjs'; export const main = 1;";
    EXPECT_FALSE(runtime->LoadModule("game.mjs"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad module"), std::string::npos);
    EXPECT_NE(errors[0].find("Js/bad.mjs"), std::string::npos) << errors[0];

    // The thrower and its importers are compiled and run again; the healthy module is kept.
    EXPECT_FALSE(runtime->LoadModule("game.mjs"));
    EXPECT_EQ(runtime->Eval<int>("globalThis.badRuns", "q"), 2);
    EXPECT_EQ(runtime->Eval<int>("globalThis.okRuns", "q"), 1);
    EXPECT_EQ(loader->reads["bad.mjs"], 2);
    EXPECT_EQ(loader->reads["ok.mjs"], 1);
}

TEST_F(ScriptTest, ModuleFailuresAreNeverSilent) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each row fails at another stage: finding the file, parsing it, running past a top-level
    // await, and linking a name that lib.mjs does not export. The await case requires LoadModule
    // to know of the late rejection before it returns.
    const Case cases[] = {
        {"import './missing.mjs';", "module not found: missing.mjs"},
        {"export const = ;", "SyntaxError"},
        {"await Promise.resolve(); throw new Error('after await');", "after await"},
        {"import { nope } from './lib.mjs';", "nope"},
    };
    loader->files["lib.mjs"] = "export const yes = 1;";
    int index = 0;
    for (const Case& c : cases) {
        // A new path for each case keeps one module's outcome from standing in for the next.
        const std::string path = "m" + std::to_string(index++) + ".mjs";
        loader->files[path] = c.text;
        errors.clear();
        EXPECT_FALSE(runtime->LoadModule(path)) << c.text;
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

// Line and column both count from 1: the stray ')' is the eleventh character of the second line,
// after two spaces and "let x = ".
TEST_F(ScriptTest, ACompileErrorSaysWhereItIs) {
    loader->files["broken.mjs"] = "export function main() {\n  let x = );\n}";
    EXPECT_FALSE(runtime->LoadModule("broken.mjs"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "SyntaxError: expected expression, got ')'\n@Js/broken.mjs:2:11");
}

// module.exports serves as the default import and its keys as named ones, so tool.six and six are
// the same function; each gives 3 * 2, hence 12. The helper is read once though the function is
// used twice.
TEST_F(ScriptTest, CommonJsModulesLoadThroughTheWrapper) {
    loader->files["lib/helper.cjs"] = "exports.three = () => 3;";
    loader->files["lib/tool.cjs"] =
        "const h = require('./helper.cjs'); module.exports = { six: () => h.three() * 2 };";
    loader->files["game.mjs"] =
        "import tool, { six } from './lib/tool.cjs'; export const main = () => six() + tool.six();";
    auto main = runtime->ModuleExport<script::Function<int()>>("game.mjs", "main");
    EXPECT_EQ(main(), 12);
    EXPECT_EQ(loader->reads["lib/helper.cjs"], 1);
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(ScriptTest, EvalGivesTypedCallables) {
    auto add =
        runtime->Eval<script::Function<double(int, float, double)>>("(a, b, c) => a + b + c", "add.js");
    EXPECT_DOUBLE_EQ(add(1, 0.5f, 0.25), 1.75);
    auto join =
        runtime->Eval<std::function<std::string(std::string, bool)>>("(s, b) => s + ':' + b", "join.js");
    // Collects while the script function is held only by the C++ callable, which must keep it
    // alive.
    runtime->RequestFullGC();
    EXPECT_EQ(join("x", true), "x:true");
    auto big = runtime->Eval<script::Function<std::uint64_t(std::int64_t)>>("n => n * 2", "big.js");
    // 2^40 does not fit in 32 bits but is exact in a script number, so a narrowing conversion in
    // either direction would show here.
    EXPECT_EQ(big(1LL << 40), 1ULL << 41);
    auto list = runtime->Eval<script::Function<std::vector<std::string>(std::vector<int>)>>(
        "a => a.map(n => 'n' + n)", "list.js");
    EXPECT_EQ(list({1, 2}), (std::vector<std::string>{"n1", "n2"}));
    auto bytes = runtime->Eval<script::Function<script::Bytes(script::Bytes)>>(
        "b => { const v = new Uint8Array(b); return v.map(x => x + 1).buffer; }", "bytes.js");
    // Uint8Array elements wrap modulo 256, so 255 + 1 comes back as 0.
    EXPECT_EQ(bytes({1, 2, 255}), (script::Bytes{2, 3, 0}));
    // Optional values: empty crosses as null, and null or undefined come back empty.
    auto maybe = runtime->Eval<script::Function<std::optional<std::string>(std::optional<std::string>)>>(
        "t => t === null ? undefined : t + '!'", "maybe.js");
    EXPECT_EQ(maybe(std::string("hi")), std::optional<std::string>("hi!"));
    EXPECT_EQ(maybe(std::nullopt), std::nullopt);
}

// Neither the Eval that queues the continuation nor the one that reads step runs it; the value
// changes only after Tick.
TEST_F(ScriptTest, PromiseContinuationRunsOnTheNextTick) {
    runtime->Eval("globalThis.step = 0; Promise.resolve().then(() => { globalThis.step = 1; });", "p.js");
    EXPECT_EQ(runtime->Eval<int>("step", "q"), 0);
    runtime->Tick();
    EXPECT_EQ(runtime->Eval<int>("step", "q"), 1);
}

TEST_F(ScriptTest, UncaughtErrorsReachTheHandlerWithMessageAndStack) {
    EXPECT_FALSE(runtime->Eval(
        "function inner() { throw new Error('boom'); }\nfunction outer() { inner(); }\nouter();",
        "throws.js"));
    ASSERT_EQ(errors.size(), 1u);
    const std::string& text = errors[0];
    const auto newline = text.find('\n');
    ASSERT_NE(newline, std::string::npos);
    EXPECT_EQ(text.substr(0, newline), "Error: boom");
    EXPECT_NE(text.find("inner@throws.js:1"), std::string::npos) << text;
    EXPECT_NE(text.find("outer@throws.js:2"), std::string::npos) << text;

    // A throwing callback reports too and returns the default.
    auto fails = runtime->Eval<script::Function<int()>>("() => { throw new TypeError('nope'); }", "f.js");
    // A failed typed call cannot return a script value, so the caller sees int's default, 0, and
    // the error goes to the handler.
    EXPECT_EQ(fails(), 0);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].rfind("TypeError: nope\n", 0), 0u) << errors[1];
}

// The runtime reads real time through this stepped clock, so the one-second window is exact. The
// clock's destructor restores the defaults even when an ASSERT leaves the test early.
TEST_F(ScriptTest, TheSameErrorWithinASecondIsReportedOnceAndCounted) {
    struct SteppedClock {
        double now = 100.0;
        SteppedClock() {
            engine::Clocks::SetRealClock([this] { return now; });
        }
        ~SteppedClock() { engine::Clocks::ResetToDefaults(); }
    } clock;
    double& now = clock.now;
    auto fail =
        runtime->Eval<script::Function<void(std::string)>>("(text) => { throw new Error(text); }", "f.js");
    // "same" fails at about 100.0, 100.1, 100.2, 100.3 and 100.4: the first is reported and the
    // other four are counted. "other" follows at about 100.5 and opens a window of its own.
    for (int frame = 0; frame < 5; ++frame, now += 0.1) {
        fail("same");
    }
    fail("other");
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(log.Count(engine::LogKind::Error, "(repeated"), 0u) << "counted until the burst ends";

    // At 101.05 the window of "same" is 1.05 s old, so its four repeats are logged and the error
    // is reported afresh. That of "other" is about 0.55 s old, so this failure is only counted.
    now = 101.05; // the first burst's second is over; the other's is not
    fail("same");
    fail("other");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[2].rfind("Error: same\n", 0), 0u);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Error: same (repeated 4 times)"));
    // Disposing writes out the counts still held, here the single repeat of "other". The new burst
    // of "same" has no repeats and adds no line, which leaves two in all.
    runtime->Dispose();
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Error: other (repeated 1 times)"));
    EXPECT_EQ(log.Count(engine::LogKind::Error, "(repeated"), 2u);
}

// The second rejection gets its catch in the same script run, before Tick, so it counts as handled
// and only 'lost' is reported.
TEST_F(ScriptTest, RejectedPromiseWithoutHandlerIsReported) {
    runtime->Eval("Promise.reject(new Error('lost')); Promise.reject(new Error('caught')).catch(() => {});",
                  "r.js");
    runtime->Tick();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Uncaught (in promise) Error: lost\n", 0), 0u) << errors[0];
}

// Arguments are joined by a space and an object goes through its ordinary text conversion, so its
// fields do not appear in the log.
TEST_F(ScriptTest, ConsoleWritesToTheEngineLog) {
    runtime->Eval("console.log('hello', 1); console.warn('careful'); console.error('bad', {a: 1});", "c.js");
    EXPECT_TRUE(log.Contains(engine::LogKind::Info, "hello 1"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "careful"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "bad [object Object]"));
}

TEST_F(ScriptTest, DisposeAndRecreateLeaveOldCallbacksInert) {
    auto kept = runtime->Eval<script::Function<int(int)>>("x => x + 1", "k.js");
    script::Object obj = runtime->Eval<script::Object>("({ f() { return 5; } })", "o.js");
    EXPECT_EQ(kept(1), 2);
    runtime->Dispose();
    EXPECT_TRUE(runtime->IsDisposed());
    EXPECT_FALSE(kept.IsValid());

    Create();
    EXPECT_EQ(runtime->Eval<int>("40 + 2", "again.js"), 42);
    EXPECT_EQ(kept(1), 0);
    EXPECT_EQ(kept(2), 0);
    auto copy = kept;
    EXPECT_EQ(copy(3), 0);
    EXPECT_EQ(obj.Call<int>("f"), 0);
    // The four calls made after the disposal all return the default, but they add only two
    // warnings, so stale callbacks called in every frame do not flood the log.
    EXPECT_EQ(log.Count(engine::LogKind::Warning, "disposed script runtime"), 2u);
}

// The fixture's SetUp has already created a live runtime on this thread, so constructing another
// has to throw.
TEST_F(ScriptTest, SecondLiveRuntimeOnTheThreadIsRefused) {
    EXPECT_THROW(script::Runtime other(loader), engine::InvalidOperationError);
}

// junk stays reachable from globalThis, so the number of bytes need not fall; the test compares
// the collection counters instead.
TEST_F(ScriptTest, CollectionsAndHeapStatistics) {
    runtime->Eval("globalThis.junk = []; for (let i = 0; i < 1000; ++i) junk.push({ i });", "gc.js");
    const script::HeapStats before = runtime->GetHeapStats();
    EXPECT_GT(before.bytes, 0u);
    runtime->RequestMinorGC();
    runtime->RequestFullGC();
    const script::HeapStats after = runtime->GetHeapStats();
    EXPECT_GT(after.majorGcCount, before.majorGcCount);
    EXPECT_GT(after.gcCount, before.gcCount);
    EXPECT_FALSE(runtime->IdleNotificationDeadline(0.5));
}

} // namespace
