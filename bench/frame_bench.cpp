// The host pass and the frame loop, each beside a plain loop of as many std::function calls.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/host/mirel_base_module.h"
#include "framework/host/mirel_env.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "platform/engine/scene_object.h"

namespace {

constexpr int kModules = 14;
constexpr int kComponents = 1000;

class IdleModule : public MirelFramework::MirelBaseModule {
public:
    std::string ModuleName() const override { return "Idle"; }
};

// Each module needs its own registration type.
template <int N> class Slot : public virtual MirelFramework::IMirelModule {};
template <int N> class IdleIn : public IdleModule, public Slot<N> {};

template <int... N> void AddIdle(MirelFramework::MirelEnv& env, std::integer_sequence<int, N...>) {
    (env.AddModule<Slot<N>>(std::make_shared<IdleIn<N>>()), ...);
}

void BM_HostUpdateOver14IdleModules(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    engine::Player::Get().Reset();
    {
        MirelFramework::MirelEnv env("bench");
        AddIdle(env, std::make_integer_sequence<int, kModules>{});
        env.Initialize(engine::SceneObject::Create("root").get());
        for (auto _ : state) {
            env.Update(1.0f / 60.0f);
        }
        env.Shutdown();
    }
    engine::Player::Get().Reset();
}
BENCHMARK(BM_HostUpdateOver14IdleModules);

void BM_Baseline14FunctionCalls(benchmark::State& state) {
    int counter = 0;
    std::vector<std::function<void(float)>> calls(kModules, [&counter](float) { ++counter; });
    for (auto _ : state) {
        for (auto& call : calls) {
            call(1.0f / 60.0f);
        }
        benchmark::DoNotOptimize(counter);
    }
}
BENCHMARK(BM_Baseline14FunctionCalls);

class Spinner : public engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

void BM_FrameLoopOver1000Components(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    auto& player = engine::Player::Get();
    player.Reset();
    auto root = engine::SceneObject::Create("root");
    for (int i = 0; i < kComponents; ++i) {
        root->AddComponent<Spinner>();
    }
    player.Step(1.0 / 60.0); // run every Start before measuring
    for (auto _ : state) {
        player.Step(1.0 / 60.0);
    }
    player.Reset();
}
BENCHMARK(BM_FrameLoopOver1000Components);

void BM_Baseline1000FunctionCalls(benchmark::State& state) {
    int counter = 0;
    std::vector<std::function<void()>> calls(kComponents, [&counter] { ++counter; });
    for (auto _ : state) {
        for (auto& call : calls) {
            call();
        }
        benchmark::DoNotOptimize(counter);
    }
}
BENCHMARK(BM_Baseline1000FunctionCalls);

} // namespace
