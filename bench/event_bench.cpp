// The event bus (Fire, then delivery in the next engine frame) beside what a game would write without
// it: a vector of pending messages, drained in the next frame.

#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/event/default_event.h"
#include "framework/event/generic_msg.h"
#include "framework/pool/mirel_ref.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"

namespace {

using MirelFramework::DefaultEvent;
using MirelFramework::GenericMsg;
using MirelFramework::IMirelEvent;
using MirelFramework::MirelRef;

constexpr double kStep = 1.0 / 60.0;
using IntMsg = GenericMsg<int>;

// Fires range(0) messages per frame; each is delivered to one listener in the next frame's pass.
void BM_EventFireAndDeliver(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    auto& player = engine::Player::Get();
    player.Reset();
    MirelRef::ClearAll();
    const int perFrame = static_cast<int>(state.range(0));
    long long sum = 0;
    {
        DefaultEvent bus;
        bus.AddListener(IMirelEvent::Listener<IntMsg>([&sum](IntMsg& m) { sum += m.field1; }));
        // Warm the pool and the queue so the measured frames reuse them.
        for (int i = 0; i < perFrame; ++i) {
            bus.Fire(GenericMsg<>::Create(i));
        }
        player.Step(kStep);
        bus.Update(static_cast<float>(kStep));
        for (auto _ : state) {
            for (int i = 0; i < perFrame; ++i) {
                bus.Fire(GenericMsg<>::Create(i));
            }
            player.Step(kStep);
            bus.Update(static_cast<float>(kStep));
        }
        benchmark::DoNotOptimize(sum);
        bus.Shutdown();
    }
    MirelRef::ClearAll();
    player.Reset();
    state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(BM_EventFireAndDeliver)->Arg(1)->Arg(100);

// The same frames with a plain vector of pending messages, swapped out and delivered to one listener
// after the next engine frame, as the bus delivers them.
void BM_BaselinePendingVectorDrainedNextFrame(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    auto& player = engine::Player::Get();
    player.Reset();
    const int perFrame = static_cast<int>(state.range(0));
    struct Pending {
        int value;
    };
    std::vector<Pending> pending;
    std::vector<Pending> delivering;
    pending.reserve(static_cast<std::size_t>(perFrame));
    delivering.reserve(static_cast<std::size_t>(perFrame));
    long long sum = 0;
    const std::function<void(int)> listener = [&sum](int v) { sum += v; };
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) {
            pending.push_back({i});
        }
        player.Step(kStep);
        delivering.swap(pending);
        for (const Pending& message : delivering) {
            listener(message.value);
        }
        delivering.clear();
    }
    benchmark::DoNotOptimize(sum);
    player.Reset();
    state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(BM_BaselinePendingVectorDrainedNextFrame)->Arg(1)->Arg(100);

} // namespace
