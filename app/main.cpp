// nibgame: the headless game executable. Boots the start scene: the game loader reads the build
// settings, creates the application context and runs the start-up road (SDK, language, loading
// page, consent, update check, patch, script start) up to the script entry's main; then the scripts
// run on the context's per-frame callbacks. With --frames it runs that many frames of --dt seconds
// as fast as it can; without, in real time at 60 frames a second until SIGINT or SIGTERM. Either
// way it ends through the loader's destruction (life-cycle exit, then the modules shut down). A
// failed script entry, or a script call stopped by the watchdog, ends the run the same way, with
// exit code 1.

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "framework/codec/deployment_secrets.h"
#include "framework/log/flog.h"
#include "platform/android/desktop_native_sdk.h"
#include "platform/assets/pack_content.h"
#include "platform/engine/file_io.h"
#include "platform/engine/frame_pacer.h"
#include "platform/engine/paths.h"
#include "platform/engine/player.h"
#include "platform/engine/scene_object.h"
#include "platform/script/watchdog.h"
#include "sdk/android/sdk_client.h"
#include "sdk/api/sdk_client_factory.h"
#include "shell/game_loader.h"
#include "shell/start_scene.h"

namespace {

struct Options {
    // -1: run in real time until SIGINT or SIGTERM.
    int frames = -1;
    double dt = 1.0 / 60.0;
    // Longest one script call may run before the watchdog stops it.
    double scriptTimeLimit = 10.0;
    std::string dataDir;
    std::string contentDir;
};

void PrintUsage() {
    std::fputs("usage: nibgame [--content DIR] [--data DIR] [--frames N] [--dt SECONDS] "
               "[--script-time-limit SECONDS]\n",
               stderr);
}

bool ParseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "nibgame: %s needs a value\n", argv[i]);
            return false;
        }
        const std::string_view value = argv[++i];
        if (arg == "--frames") {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out.frames);
            if (ec != std::errc() || end != value.data() + value.size() || out.frames < 0) {
                std::fprintf(stderr, "nibgame: --frames takes a whole number >= 0\n");
                return false;
            }
        } else if (arg == "--dt" || arg == "--script-time-limit") {
            double& seconds = arg == "--dt" ? out.dt : out.scriptTimeLimit;
            char* end = nullptr;
            const std::string text(value);
            seconds = std::strtod(text.c_str(), &end);
            if (end != text.c_str() + text.size() || !(seconds > 0.0)) {
                std::fprintf(stderr, "nibgame: %s takes a number of seconds > 0\n", argv[i - 1]);
                return false;
            }
        } else if (arg == "--data") {
            out.dataDir = std::string(value);
        } else if (arg == "--content") {
            out.contentDir = std::string(value);
        } else {
            std::fprintf(stderr, "nibgame: unknown option %s\n", argv[i - 1]);
            PrintUsage();
            return false;
        }
    }
    return true;
}

std::atomic<bool> stopRequested{false};

extern "C" void OnStopSignal(int) {
    stopRequested = true;
    // A script stuck in a loop would never give the frame back to see the flag.
    script::Watchdog::RequestStop();
}

// Why the run ends before its frames are done: a stop signal, a failed script entry, a script call
// the watchdog stopped.
bool RunShouldEnd(const NibGame::StartScene& scene, const script::Watchdog& watchdog) {
    return stopRequested || watchdog.Overran() || !scene.loader->ScriptEntryError().empty();
}

// Removes the folder a raw content folder was packed into.
struct PackedContent {
    std::filesystem::path path;
    ~PackedContent() {
        if (!path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    if (!options.dataDir.empty()) {
        engine::Paths::SetPersistentDataPath(options.dataDir);
    }
    const std::filesystem::path content =
        options.contentDir.empty() ? NIB_SAMPLE_CONTENT_DIR : options.contentDir;
    if (!std::filesystem::is_directory(content)) {
        std::fprintf(stderr, "nibgame: content folder %s not found\n", content.c_str());
        return 2;
    }
    engine::Paths::SetResourcesPath(content / "Resources");
    // The platform client is the Android client; on this machine the desktop native SDK answers it,
    // from the content's optional settings file.
    WySdk::Api::SdkClientFactory::SetBuilder([] { return std::make_shared<WySdk::Android::SdkClient>(); });
    android::DesktopNativeSdk::SetSettingsFile(content / "sdk.json");
    PackedContent packed;
    if (options.contentDir.empty()) {
        engine::Paths::SetStreamingAssetsPath(NIB_BUILTIN_STREAMING_ASSETS);
    } else if (std::filesystem::is_directory(content / "Assets")) {
        // A raw content folder is packed at start with the same packer the build uses, into a
        // folder of our own that no other user can have prepared.
        try {
            packed.path = engine::CreatePrivateTempFolder("nibgame-content");
            assets::PackContent(content / "Assets", packed.path, "1.0.0");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "nibgame: packing %s failed: %s\n", (content / "Assets").c_str(), e.what());
            return 1;
        }
        engine::Paths::SetStreamingAssetsPath(packed.path);
    }

    auto& player = engine::Player::Get();
    script::Watchdog watchdog(
        std::chrono::milliseconds(static_cast<long long>(options.scriptTimeLimit * 1000.0)));
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    NibGame::StartScene scene;
    try {
        // The deployment's secrets are needed by the update check; a missing one stops the boot.
        MirelFramework::DeploymentSecrets::Current();
        scene = NibGame::BuildStartScene();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nibgame: boot failed: %s\n", e.what());
        player.Reset();
        return 1;
    }

    long frames = 0;
    if (options.frames >= 0) {
        // As fast as the machine allows, except never ahead of real time while work is in flight.
        engine::FramePacer pacer;
        for (; frames < options.frames && !RunShouldEnd(scene, watchdog); ++frames) {
            pacer.BeforeFrame(options.dt);
            player.Step(options.dt);
        }
    } else {
        const auto step = std::chrono::duration<double>(1.0 / 60.0);
        auto next = std::chrono::steady_clock::now();
        auto last = next;
        while (!RunShouldEnd(scene, watchdog)) {
            const auto now = std::chrono::steady_clock::now();
            player.Step(std::chrono::duration<double>(now - last).count());
            last = now;
            ++frames;
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(step);
            std::this_thread::sleep_until(next);
        }
    }

    const std::string entryError = scene.loader->ScriptEntryError();
    // The loader's destruction is the application's exit: life-cycle exit, then the modules. At
    // once, so that a script stuck in its per-frame callback is not run again.
    engine::DestroyImmediate(scene.loaderObject.get());
    player.Step(options.dt);
    player.Step(options.dt); // objects the shutdown destroyed go at the end of this frame
    int status = 0;
    if (!entryError.empty()) {
        std::fprintf(stderr, "nibgame: the script entry failed: %s\n", entryError.c_str());
        status = 1;
    } else if (watchdog.Overran()) {
        std::fprintf(stderr, "nibgame: a script call ran longer than %g s and was stopped\n",
                     options.scriptTimeLimit);
        status = 1;
    } else {
        FLog::I("[nibgame] exited cleanly after {0} frames", frames);
    }
    scene = {};
    player.Reset();
    return status;
}
