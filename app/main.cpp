// nibgame: the headless game executable. Boots the module host with the kernel's event bus and
// tick module on a root scene object, runs a fixed number of frames with a fixed step and shuts
// everything down cleanly (life-cycle exit first, then the modules).

#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "framework/codec/deployment_secrets.h"
#include "framework/event/default_event.h"
#include "framework/event/generic_msg.h"
#include "framework/event/life_cycle_event.h"
#include "framework/host/mirel_base_module.h"
#include "framework/host/mirel_env.h"
#include "framework/log/flog.h"
#include "framework/res/asset_handle.h"
#include "framework/res/yoo_asset_res.h"
#include "framework/tick/default_tick.h"
#include "framework/tick/ticker.h"
#include "platform/android/desktop_native_sdk.h"
#include "platform/assets/pack_content.h"
#include "platform/engine/paths.h"
#include "platform/engine/player.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_object.h"
#include "shell/config/config.h"

namespace {

struct Options {
    int frames = 60;
    double dt = 1.0 / 60.0;
    std::string dataDir;
    std::string contentDir;
};

void PrintUsage() {
    std::fputs("usage: nibgame [--content DIR] [--data DIR] [--frames N] [--dt SECONDS]\n", stderr);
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
        } else if (arg == "--dt") {
            char* end = nullptr;
            const std::string text(value);
            out.dt = std::strtod(text.c_str(), &end);
            if (end != text.c_str() + text.size() || !(out.dt > 0.0)) {
                std::fprintf(stderr, "nibgame: --dt takes a number of seconds > 0\n");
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

// A module that counts the frames it was updated in.
class IFrameCounter : public virtual MirelFramework::IMirelModule {};
class FrameCounterModule : public MirelFramework::MirelBaseModule, public IFrameCounter {
public:
    std::string ModuleName() const override { return "FrameCounter"; }
    long frames = 0;

protected:
    void OnUpdate(float) override { ++frames; }
    void OnShutdown() override { FLog::I("[FrameCounter] updated in {0} frames", frames); }
};

constexpr const char* kSampleAsset = "Assets/GameRes/Config/GameConfig.json";

// A once-a-second heartbeat: a ticker fires a message that the bus delivers a frame later.
using Heartbeat = MirelFramework::GenericMsg<int>;

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::filesystem::path packedContent;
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
    // The desktop native SDK answers from the content's optional settings file.
    android::DesktopNativeSdk::SetSettingsFile(content / "sdk.json");
    if (options.contentDir.empty()) {
        engine::Paths::SetStreamingAssetsPath(NIB_BUILTIN_STREAMING_ASSETS);
    } else if (std::filesystem::is_directory(content / "Assets")) {
        // A raw content folder is packed at start with the same packer the build uses.
        const auto packed =
            std::filesystem::temp_directory_path() / ("nibgame-content-" + std::to_string(::getpid()));
        try {
            assets::PackContent(content / "Assets", packed, "1.0.0");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "nibgame: packing %s failed: %s\n", (content / "Assets").c_str(), e.what());
            return 1;
        }
        engine::Paths::SetStreamingAssetsPath(packed);
        packedContent = packed;
    }
    try {
        // The build settings and the deployment's secrets are read once at start; a missing or
        // damaged one stops the start with a clear error.
        NibGame::Config::Init();
        MirelFramework::DeploymentSecrets::Current();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nibgame: %s\n", e.what());
        return 1;
    }

    using namespace MirelFramework;
    auto& player = engine::Player::Get();
    auto env = std::make_unique<MirelEnv>("Mirel");
    auto events = env->AddModule<IMirelEvent>(std::make_shared<DefaultEvent>());
    auto tick = env->AddModule<IMirelTick>(std::make_shared<DefaultTick>());
    auto res = env->AddModule<IMirelRes>(std::make_shared<YooAssetSupport::YooAssetRes>(false, "1.0.0"));
    env->AddModule<IFrameCounter>(std::make_shared<FrameCounterModule>());
    env->Initialize(engine::SceneObject::Create("root").get());

    int beats = 0;
    events->AddListener<Heartbeat>(IMirelEvent::Listener<Heartbeat>([&beats](Heartbeat& msg) {
        ++beats;
        FLog::D("[nibgame] heartbeat {0}", msg.field1);
    }));
    double sinceBeat = 0.0;
    int sent = 0;
    auto ticker = tick->Create();
    ticker->Bind([&](float dt) {
        sinceBeat += dt;
        if (sinceBeat >= 1.0) {
            sinceBeat -= 1.0;
            events->Fire(GenericMsg<>::Create(++sent));
        }
    });

    // Once the built-in package is up, read one sample asset through the resource module.
    res->RegisterInitializeSuccessCallback([&res] {
        auto handle = res->LoadAsset(kSampleAsset, AssetLoadType::Main);
        handle->LoadSync();
        auto text = std::dynamic_pointer_cast<engine::TextAsset>(handle->AssetObject());
        if (text) {
            FLog::I("[nibgame] loaded {0} ({1} bytes)", kSampleAsset, text->bytes().size());
        } else {
            FLog::W("[nibgame] {0} did not load", kSampleAsset);
        }
    });

    for (int i = 0; i < options.frames; ++i) {
        env->Update(static_cast<float>(options.dt));
        player.Step(options.dt);
    }

    ticker->UnBind();
    events->FireNow(std::make_shared<LifeCycleEvent>(LifeCycleEventType::ApplicationExit));
    env->Shutdown();
    player.Step(options.dt); // the root goes at the end of this frame
    env.reset();
    player.Reset();
    if (!packedContent.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(packedContent, ignored);
    }
    FLog::I("[nibgame] exited cleanly after {0} frames, {1} heartbeats", options.frames, beats);
    return 0;
}
