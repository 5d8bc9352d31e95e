// Loading a 100 KiB ES module through the bridge (resolve, compile, link, evaluate) beside the
// raw engine compile and evaluation of the same source as a classic script.

#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>

#include "platform/script/runtime.h"

namespace {

// Every path names the same 100 KiB source, so each iteration compiles a module afresh.
class GeneratedLoader : public script::ILoader {
public:
    GeneratedLoader() {
        source_.reserve(100 * 1024 + 256);
        int i = 0;
        while (source_.size() < 100 * 1024) {
            source_ += "function f" + std::to_string(i) + "(a, b) { return (a * " + std::to_string(i) +
                       " + b) % 97; }\n";
            ++i;
        }
        classic_ = source_ + "var count = " + std::to_string(i) + ";\n";
        source_ += "export const count = " + std::to_string(i) + ";\n";
    }
    bool FileExists(const std::string&) override { return true; }
    std::optional<std::string> ReadFile(const std::string& path, std::string& debugPath) override {
        debugPath = path;
        return source_;
    }
    // The same source as a classic script (no export).
    const std::string& ClassicSource() const { return classic_; }

private:
    std::string source_;
    std::string classic_;
};

struct Fixture {
    std::shared_ptr<GeneratedLoader> loader = std::make_shared<GeneratedLoader>();
    script::Runtime runtime{loader};
    // Names the next module; kept across repetitions so that no run loads a cached module.
    int serial = 0;
};

Fixture& TheFixture() {
    static Fixture* fixture = new Fixture();
    return *fixture;
}

void ModuleLoad100KiB_Bridge(benchmark::State& state) {
    auto& fixture = TheFixture();
    for (auto _ : state) {
        auto ns = fixture.runtime.LoadModule("bench/m" + std::to_string(fixture.serial++) + ".mjs");
        benchmark::DoNotOptimize(ns);
    }
    fixture.runtime.RequestFullGC();
}
// Each loaded module stays cached in the runtime, so the count is kept small.
BENCHMARK(ModuleLoad100KiB_Bridge)->Iterations(40)->Unit(benchmark::kMillisecond);

void ScriptEvaluate100KiB_Raw(benchmark::State& state) {
    auto& fixture = TheFixture();
    JSContext* cx = fixture.runtime.Context();
    const std::string& source = fixture.loader->ClassicSource();
    for (auto _ : state) {
        JS::CompileOptions options(cx);
        options.setFileAndLine("raw.js", 1);
        JS::SourceText<mozilla::Utf8Unit> text;
        if (!text.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed)) {
            state.SkipWithError("source text");
            break;
        }
        JS::RootedValue rval(cx);
        if (!JS::Evaluate(cx, options, text, &rval)) {
            JS_ClearPendingException(cx);
            state.SkipWithError("evaluation failed");
            break;
        }
    }
    fixture.runtime.RequestFullGC();
}
BENCHMARK(ScriptEvaluate100KiB_Raw)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
