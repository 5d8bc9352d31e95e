// Script bridge call costs, each beside the raw engine call of the same function.

#include <benchmark/benchmark.h>

#include <js/CallAndConstruct.h>

#include "platform/script/binding.h"
#include "platform/script/runtime.h"

namespace {

class NoFiles : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

class Adder {
public:
    int Add(int n) { return total += n; }
    int total = 0;
};

// A base class whose method scripts call on objects of a derived class. The derived class puts
// another base first, so the bridge has to move the pointer to the Counter part.
class Counter {
public:
    virtual ~Counter() = default;
    int Add(int n) { return total += n; }
    int total = 0;
};
class Padding {
public:
    virtual ~Padding() = default;
    double pad[2] = {};
};
class PaddedCounter : public Padding, public Counter {};

bool RawAdd(JSContext*, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    static int total = 0;
    total += args.get(0).isInt32() ? args[0].toInt32() : 0;
    args.rval().setInt32(total);
    return true;
}

script::Runtime& TheRuntime() {
    static script::Runtime* runtime = [] {
        script::Class<Adder>("Bench.Adder").Constructor<>().Method("Add", &Adder::Add);
        script::Class<Counter>("Bench.Counter").Constructor<>().Method("Add", &Counter::Add);
        script::Class<PaddedCounter>("Bench.PaddedCounter").Base<Counter>().Constructor<>();
        auto* made = new script::Runtime(std::make_shared<NoFiles>());
        JS::RootedObject global(made->Context(), made->Global().Raw());
        JS_DefineFunction(made->Context(), global, "rawAdd", RawAdd, 1, 0);
        made->Eval("globalThis.inc = x => x + 1; globalThis.adder = new Bench.Adder();"
                   "globalThis.counter = new Bench.Counter(); globalThis.padded = new Bench.PaddedCounter();",
                   "setup.js");
        return made;
    }();
    return *runtime;
}

void NativeToScript_Bridge(benchmark::State& state) {
    auto inc = TheRuntime().Eval<script::Function<int(int)>>("inc", "inc.js");
    int x = 0;
    for (auto _ : state) {
        x = inc(x);
    }
    benchmark::DoNotOptimize(x);
}
BENCHMARK(NativeToScript_Bridge);

void NativeToScript_Raw(benchmark::State& state) {
    JSContext* cx = TheRuntime().Context();
    JS::RootedObject global(cx, TheRuntime().Global().Raw());
    JS::RootedValue fn(cx);
    JS_GetProperty(cx, global, "inc", &fn);
    JS::RootedValue arg(cx);
    JS::RootedValue rval(cx, JS::Int32Value(0));
    for (auto _ : state) {
        arg = rval;
        JS::Call(cx, JS::UndefinedHandleValue, fn, JS::HandleValueArray(arg), &rval);
    }
    benchmark::DoNotOptimize(rval.get());
}
BENCHMARK(NativeToScript_Raw);

// 1000 calls of a native method from a script loop per iteration.
void ScriptToNative_BoundMethod(benchmark::State& state) {
    auto loop = TheRuntime().Eval<script::Function<int()>>(
        "() => { let t = 0; for (let i = 0; i < 1000; ++i) t = adder.Add(1); return t; }", "bound.js");
    for (auto _ : state) {
        benchmark::DoNotOptimize(loop());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ScriptToNative_BoundMethod);

void ScriptToNative_RawNative(benchmark::State& state) {
    auto loop = TheRuntime().Eval<script::Function<int()>>(
        "() => { let t = 0; for (let i = 0; i < 1000; ++i) t = rawAdd(1); return t; }", "raw.js");
    for (auto _ : state) {
        benchmark::DoNotOptimize(loop());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ScriptToNative_RawNative);

// A base class's method called on an object of its own class, beside the same method called on
// an object of a derived class (found on the base's prototype, the pointer moved to the base).
void ScriptToNative_BaseMethodOnBase(benchmark::State& state) {
    auto loop = TheRuntime().Eval<script::Function<int()>>(
        "() => { let t = 0; for (let i = 0; i < 1000; ++i) t = counter.Add(1); return t; }", "base.js");
    for (auto _ : state) {
        benchmark::DoNotOptimize(loop());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ScriptToNative_BaseMethodOnBase);

void ScriptToNative_BaseMethodOnDerived(benchmark::State& state) {
    auto loop = TheRuntime().Eval<script::Function<int()>>(
        "() => { let t = 0; for (let i = 0; i < 1000; ++i) t = padded.Add(1); return t; }", "derived.js");
    for (auto _ : state) {
        benchmark::DoNotOptimize(loop());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ScriptToNative_BaseMethodOnDerived);

} // namespace
