// Boot to the script entry's main: the start scene on the sample content, a later launch (consent
// on record) with no game server, stepped until main has returned. Beside it, in the same iterations,
// the bare cost of the same script: a SpiderMonkey runtime of our own bridge that loads and evaluates
// "game.mjs" with no context around it. Counters: frames to main, peak resident memory, both mean
// times and their ratio.

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/player.h"
#include "platform/engine/prefs.h"
#include "platform/engine/process_state.h"
#include "platform/script/loader.h"
#include "platform/script/runtime.h"
#include "sdk/android/sdk_client.h"
#include "sdk/api/sdk_client_factory.h"
#include "shell/game_loader.h"
#include "shell/start_scene.h"
#include "shell/states/start_js_state.h"

namespace {

const std::filesystem::path kContent = NIB_SAMPLE_CONTENT_DIR;

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A persistent-data folder where consent is already on record, so no dialog waits.
const std::filesystem::path& LaterLaunchData() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "nib-boot-bench";
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        engine::Paths::SetPersistentDataPath(path);
        engine::Prefs::SetInt("Privacy_Agree", 1);
        engine::Prefs::SetInt("FetchUserRegionInfo_Legal", 18);
        engine::Prefs::Save();
        return path;
    }();
    return folder;
}

// Serves the sample content's script folder.
class ContentLoader : public script::ILoader {
public:
    bool FileExists(const std::string& path) override { return std::filesystem::exists(Root() / path); }
    std::optional<std::string> ReadFile(const std::string& path, std::string& debugPath) override {
        std::ifstream in(Root() / path, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        debugPath = path;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static std::filesystem::path Root() { return kContent / "Assets/GameRes/Js"; }
};

// Milliseconds one bare runtime of our bridge takes to load and evaluate game.mjs.
double BareMilliseconds() {
    const auto start = std::chrono::steady_clock::now();
    {
        script::Runtime runtime(std::make_shared<ContentLoader>());
        benchmark::DoNotOptimize(runtime.LoadModule("game.mjs"));
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool MainReturned(const NibGame::GameLoader& loader) {
    auto* fsm = loader.Fsm();
    auto* start = fsm ? dynamic_cast<NibGame::StartJSState*>(fsm->CurrentNode()) : nullptr;
    return start != nullptr && start->Entry();
}

// Each iteration boots once (the timed part) and then, with the timer paused, runs the bare runtime
// once, so both means come from the same iterations under the same machine load.
void BM_BootToMain(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    engine::Paths::SetResourcesPath(kContent / "Resources");
    engine::Paths::SetStreamingAssetsPath(NIB_BUILTIN_STREAMING_ASSETS);
    LaterLaunchData();
    // The platform client nibgame installs.
    WySdk::Api::SdkClientFactory::SetBuilder([] { return std::make_shared<WySdk::Android::SdkClient>(); });
    auto& player = engine::Player::Get();
    long frames = 0;
    double bootMs = 0.0;
    double bareMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto scene = NibGame::BuildStartScene();
        frames = 0;
        while (!MainReturned(*scene.loader) && frames < 10000) {
            player.Step(1.0 / 60.0);
            ++frames;
        }
        bootMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        engine::Destroy(scene.loaderObject.get());
        player.Step(1.0 / 60.0);
        scene = {};
        engine::ResetProcessState();
        bareMs += BareMilliseconds();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    bootMs /= n;
    bareMs /= n;
    state.counters["frames_to_main"] = static_cast<double>(frames);
    state.counters["boot_ms"] = bootMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["boot_over_bare"] = bareMs > 0.0 ? bootMs / bareMs : 0.0;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_BootToMain)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
