// The tick pass over 1000 bound tickers beside a plain loop of 1000 std::function calls. Each run
// also reports the heap allocations per pass, which the steady state keeps at zero.

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/pool/mirel_ref.h"
#include "framework/tick/default_tick.h"
#include "framework/tick/ticker.h"
#include "platform/engine/log.h"

namespace {

std::atomic<long> allocations{0};

constexpr int kTickers = 1000;

// The pass is reached through the module's public Update, as the host calls it.
void BM_TickPassOver1000Tickers(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    MirelFramework::MirelRef::ClearAll();
    float sum = 0;
    {
        MirelFramework::DefaultTick tick;
        std::vector<std::shared_ptr<MirelFramework::Ticker>> tickers;
        for (int i = 0; i < kTickers; ++i) {
            tickers.push_back(tick.Create());
            tickers.back()->Bind([&sum](float dt) { sum += dt; });
        }
        tick.Update(0.016f); // lists them
        const long before = allocations.load();
        for (auto _ : state) {
            tick.Update(0.016f);
        }
        state.counters["allocs_per_pass"] = benchmark::Counter(
            static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    }
    benchmark::DoNotOptimize(sum);
    MirelFramework::MirelRef::ClearAll();
}
BENCHMARK(BM_TickPassOver1000Tickers);

void BM_PlainLoopOver1000Functions(benchmark::State& state) {
    float sum = 0;
    std::vector<std::function<void(float)>> callbacks;
    for (int i = 0; i < kTickers; ++i) {
        callbacks.emplace_back([&sum](float dt) { sum += dt; });
    }
    const long before = allocations.load();
    for (auto _ : state) {
        for (const auto& callback : callbacks) {
            callback(0.016f);
        }
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_pass"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                           benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PlainLoopOver1000Functions);

} // namespace

// Counts heap allocations of this program; the matching deletes free what malloc gave (which GCC,
// seeing a new-expression's pointer reach free, would otherwise warn about).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
