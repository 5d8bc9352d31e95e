// The event bus (Fire, then delivery in the next engine frame) beside a frame loop with direct calls,
// and MirelRef spawn plus release beside new/delete and make_shared of the same object.

#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

#include "framework/event/default_event.h"
#include "framework/event/generic_msg.h"
#include "framework/pool/iref.h"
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

// The same frames, each message replaced by a direct std::function call.
void BM_BaselineFrameWithDirectCalls(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    auto& player = engine::Player::Get();
    player.Reset();
    const int perFrame = static_cast<int>(state.range(0));
    long long sum = 0;
    std::function<void(int)> call = [&sum](int v) { sum += v; };
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) {
            call(i);
        }
        player.Step(kStep);
        benchmark::DoNotOptimize(sum);
    }
    player.Reset();
    state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(BM_BaselineFrameWithDirectCalls)->Arg(1)->Arg(100);

// A small pooled object, as a message or request would be.
class Payload : public MirelFramework::IRef {
public:
    int a = 0;
    double b = 0.0;
    void OnRelease() override {
        a = 0;
        b = 0.0;
    }
};

void BM_MirelRefSpawnRelease(benchmark::State& state) {
    MirelRef::ClearAll();
    MirelRef::Release(MirelRef::Spawn<Payload>()); // one free object to reuse
    for (auto _ : state) {
        auto item = MirelRef::Spawn<Payload>();
        item->a = 1;
        benchmark::DoNotOptimize(item.get());
        MirelRef::Release(item);
    }
    MirelRef::ClearAll();
}
BENCHMARK(BM_MirelRefSpawnRelease);

void BM_BaselineNewDelete(benchmark::State& state) {
    for (auto _ : state) {
        auto* item = new Payload();
        item->a = 1;
        benchmark::DoNotOptimize(item);
        delete item;
    }
}
BENCHMARK(BM_BaselineNewDelete);

// Pooled objects are held by std::shared_ptr, so this is the allocation the pool saves.
void BM_BaselineMakeShared(benchmark::State& state) {
    for (auto _ : state) {
        auto item = std::make_shared<Payload>();
        item->a = 1;
        benchmark::DoNotOptimize(item.get());
    }
}
BENCHMARK(BM_BaselineMakeShared);

} // namespace
