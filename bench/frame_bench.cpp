// The host pass beside as many std::function calls; one frame of the idle application context beside
// the bare host pass over as many idle modules; and the frame loop beside a plain loop that makes the
// same four virtual passes (fixed, update, late, render) over as many heap-allocated objects.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/host/mirel_base_module.h"
#include "framework/host/mirel_env.h"
#include "platform/engine/file_io.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/player.h"
#include "platform/engine/process_state.h"
#include "platform/engine/scene_object.h"
#include "shell/config/config.h"
#include "shell/mirel_nib.h"

// What a hand-written loop would do without the engine: an object per behaviour with the four
// per-frame hooks as virtual functions, of which it overrides one, called pass by pass. The classes
// are not in the unnamed namespace on purpose: there the compiler sees every override in the program
// and removes the calls, which no game's loop over behaviours from many files gets.
namespace framebench {

class PlainBehaviour {
public:
    virtual ~PlainBehaviour() = default;
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnRender() {}
};

class PlainSpinner : public PlainBehaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

} // namespace framebench

namespace {

constexpr int kModules = 14;
constexpr int kComponents = 1000;
constexpr float kFrame = 1.0f / 60.0f;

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
            env.Update(kFrame);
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
            call(kFrame);
        }
        benchmark::DoNotOptimize(counter);
    }
}
BENCHMARK(BM_Baseline14FunctionCalls);

// Engine resources with the build settings, empty persistent data and streaming assets, in a
// temporary folder that lives as long as the object.
class ContextFolder {
public:
    ContextFolder() {
        path_ = engine::CreatePrivateTempFolder("nib-frame-bench");
        std::filesystem::create_directories(path_ / "res");
        std::filesystem::create_directories(path_ / "data");
        std::filesystem::create_directories(path_ / "streaming");
        std::ofstream(path_ / "res/setting.json") << R"({"version":"1.0.0","env":0})";
        engine::Paths::SetResourcesPath(path_ / "res");
        engine::Paths::SetPersistentDataPath(path_ / "data");
        engine::Paths::SetStreamingAssetsPath(path_ / "streaming");
        engine::ResetProcessState();
    }
    ~ContextFolder() {
        engine::ResetProcessState();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path path_;
};

// The application context with its fourteen modules loaded and nothing to do: no script, no
// request, no effect, no ticker.
void BM_IdleContextDoUpdate(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    auto& player = engine::Player::Get();
    player.Reset();
    {
        ContextFolder folder;
        NibGame::Config::Init();
        NibGame::MirelNib nib;
        nib.Initialize();
        player.Step(kFrame); // loads the modules
        for (auto _ : state) {
            nib.DoUpdate(kFrame);
        }
    }
    engine::ResetProcessState();
}
BENCHMARK(BM_IdleContextDoUpdate);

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
    player.Step(kFrame); // run every Start before measuring
    for (auto _ : state) {
        player.Step(kFrame);
    }
    player.Reset();
}
BENCHMARK(BM_FrameLoopOver1000Components);

void BM_BaselineFourVirtualPassesOver1000Objects(benchmark::State& state) {
    std::vector<std::shared_ptr<framebench::PlainBehaviour>> behaviours;
    for (int i = 0; i < kComponents; ++i) {
        behaviours.push_back(std::make_shared<framebench::PlainSpinner>());
    }
    for (auto _ : state) {
        for (auto& b : behaviours) {
            b->FixedUpdate();
        }
        for (auto& b : behaviours) {
            b->Update();
        }
        for (auto& b : behaviours) {
            b->LateUpdate();
        }
        for (auto& b : behaviours) {
            b->OnRender();
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BaselineFourVirtualPassesOver1000Objects);

} // namespace
