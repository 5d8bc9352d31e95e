/*
 * Drives the application from the first frame of the start scene to its exit. Awake loads the
 * settings and calls StartLoad, which builds the application context, registers the load states
 * and starts the machine at Init. Reload keeps that application context but replaces the machine
 * and its load context with a shorter set of states. The engine callbacks forward frame time and
 * life-cycle events to the application context, and do nothing when it was never created.
 */
#include "shell/game_loader.h"

#include <exception>
#include <utility>

#include "framework/event/life_cycle_event.h"
#include "framework/host/mirel_env.h"
#include "framework/log/mirel_stopwatch.h"
#include "framework/script/ijs_engine.h"
#include "platform/audio/sound_engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"
#include "platform/engine/video_player.h"
#include "sdk/api/sdk_client.h"
#include "shell/config/config.h"
#include "shell/loading/splash_screen.h"
#include "shell/mirel_nib.h"
#include "shell/script/host_mem_cache.h"
#include "shell/sdk/sdk_manager.h"
#include "shell/states/check_update_state.h"
#include "shell/states/init_state.h"
#include "shell/states/loading_page_state.h"
#include "shell/states/privacy_page_state.h"
#include "shell/states/reload_loading_page_state.h"
#include "shell/states/reload_manifest_state.h"
#include "shell/states/res_reload_state.h"
#include "shell/states/start_js_state.h"
#include "shell/states/updating_state.h"

namespace NibGame {

using MirelFramework::LifeCycleEventType;

namespace {

// Analytics of one load cost, as the audio middleware and the video player report them.
void DC(const std::string& tag, float duration) {
    WySdk::Api::TextMap fields;
    fields["category"] = "load_cost";
    fields["load_name"] = tag;
    fields["load_cost_type"] = "2";
    fields["load_duration"] = engine::ToText(duration);
    fields["load_duration_info"] = "";
    fields["is_first"] = "0";
    SDKManager::sdkClient().DC("analyse", fields);
}

// Runs run one frame later.
engine::Routine NextFrameThen(std::function<void()> run) {
    // The function is a by-value parameter, so the coroutine frame owns it while suspended; a
    // reference could dangle by the time the next frame comes.
    co_await engine::NextFrame();
    run();
}

} // namespace

GameLoader::GameLoader() = default;

// A copy carries the scene-set fields only; the context and the machine belong to the original.
GameLoader::GameLoader(const GameLoader& other)
    : CloneableComponent(other), debugPort(other.debugPort), isWaitDebug(other.isWaitDebug),
      designSize(other.designSize), canvas(other.canvas), sceneCamera(other.sceneCamera),
      splash(other.splash) {}

// Defined here because the header only forward-declares MirelNib, and unique_ptr needs the full
// type to delete it. Members go in reverse order of declaration, so the machine is destroyed
// before the MirelNib whose Env it was given.
GameLoader::~GameLoader() = default;

void GameLoader::Awake() {
    try {
        // The settings come first because PerfLogEnable answers from them, and UseNoop must be set
        // before StartLoad asks for its stopwatch. With perfLogEnable false, UseNoop becomes true.
        // An exception from any of these steps skips the rest and leaves its text in startError_.
        Config::Init();
        MirelFramework::MirelStopwatch::UseNoop = !Config::PerfLogEnable();
        StartLoad();
    } catch (const std::exception& e) {
        // Logged as the engine logs a failing callback; the start scene reports it to its caller.
        startError_ = e.what();
        engine::Log::Exception(e.what(), "GameLoader.Awake");
    }
}

// Builds a fresh load context for each machine and remembers it in context_, so ScriptEntryError
// reports on the newest machine and not on an earlier one. It copies the raw mirelNib_ pointer, so
// mirelNib_ has to be created before this is called.
std::shared_ptr<GameLoadConext> GameLoader::NewContext() {
    auto context = std::make_shared<GameLoadConext>();
    context->DebugPort = debugPort;
    context->WaitingDebug = isWaitDebug;
    context->Mirel = mirelNib_.get();
    context->Loader = engine::Ref<GameLoader>(this);
    context_ = context;
    return context;
}

const std::string& GameLoader::ScriptEntryError() const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    // A caller that keeps the text across a reload should copy it, since the context holding it is
    // replaced.
    static const std::string none;
    return context_ ? context_->ScriptEntryError : none;
}

void GameLoader::StartLoad() {
    auto stopwatch = MirelFramework::MirelStopwatch::Get("LaunchGameTime");
    stopwatch->Start();
    SDKManager::Init();
    SDKManager::DCLoadStep(3);
    // Low memory reaches the loader through its OnLowMemory callback.
    audio::SoundEngine::LoadCostHook = [](const std::string& tag, double seconds) {
        DC(tag, static_cast<float>(seconds));
    };
    engine::VideoPlayer::LoadCostHook = [](const std::string& tag, float seconds) { DC(tag, seconds); };

    mirelNib_ = std::make_unique<MirelNib>();
    mirelNib_->Initialize();
    // Capturing this is enough, because the loader owns the object that holds the callback.
    mirelNib_->ReloadFunction = [this] { Reload(); };

    fsm_ = std::make_unique<GameLoadFSM>(mirelNib_->Env(), NewContext());
    // The order of the Add calls does not choose the first state; the key given to Start does.
    // ResReload and StartJS are also part of the reload road, where new instances are registered.
    fsm_->Add(GameLoadState::Init, std::make_shared<InitState>());
    fsm_->Add(GameLoadState::LoadingPage, std::make_shared<LoadingPageState>());
    fsm_->Add(GameLoadState::Privacy, std::make_shared<PrivacyPageState>());
    fsm_->Add(GameLoadState::CheckUpdate, std::make_shared<CheckUpdateState>());
    fsm_->Add(GameLoadState::Updating, std::make_shared<UpdatingState>());
    fsm_->Add(GameLoadState::ResReload, std::make_shared<ResReloadState>());
    fsm_->Add(GameLoadState::StartJS, std::make_shared<StartJSState>());
    SDKManager::DCLoadStep(4);
    stopwatch->Step([] { return std::string("GameLoader StartLoad before fsm.Start"); });
    stopwatch->Stop();
    // Set before the machine starts: a road that fails at once reaches main within the start.
    HostMemCache::Set("loadingType", "Startup");
    fsm_->Start(GameLoadState::Init);
}

// The work waits a frame so that the caller, possibly a script, has returned before PurgeEnv
// clears the script environment. The old machine is destroyed then, so a pointer obtained earlier
// from Fsm() must not be kept across a reload.
void GameLoader::Reload() {
    StartRoutine(NextFrameThen([this] {
        if (!mirelNib_) {
            return;
        }
        mirelNib_->ClearJsLifeCycleEvent();
        mirelNib_->JsEngine()->PurgeEnv();
        // The previous machine has ended (its last state exits it), so it is simply dropped.
        fsm_ = std::make_unique<GameLoadFSM>(mirelNib_->Env(), NewContext());
        fsm_->Add(GameLoadState::ReloadLoadingPage, std::make_shared<ReloadLoadingPageState>());
        fsm_->Add(GameLoadState::ReloadManifest, std::make_shared<ReloadManifestState>());
        fsm_->Add(GameLoadState::ResReload, std::make_shared<ResReloadState>());
        fsm_->Add(GameLoadState::StartJS, std::make_shared<StartJSState>());
        HostMemCache::Set("loadingType", "Reload");
        fsm_->Start(GameLoadState::ReloadLoadingPage);
    }));
}

void GameLoader::Update() {
    // The pointer is null when Awake failed before StartLoad created it, for example on unreadable
    // settings; the component still gets its callbacks then.
    if (mirelNib_) {
        mirelNib_->DoUpdate(engine::Time::DeltaTime());
    }
}

void GameLoader::OnApplicationPause(bool paused) {
    if (mirelNib_) {
        mirelNib_->OnLifeCycle(paused ? LifeCycleEventType::ApplicationPause
                                      : LifeCycleEventType::ApplicationResume);
    }
}

void GameLoader::OnLowMemory() {
    if (mirelNib_) {
        mirelNib_->OnLifeCycle(LifeCycleEventType::ApplicationLowMem);
    }
}

void GameLoader::OnDestroy() {
    // The load-cost hooks call into the SDK; nothing reports through them once the loader is gone.
    audio::SoundEngine::LoadCostHook = nullptr;
    engine::VideoPlayer::LoadCostHook = nullptr;
    // The hooks above are cleared before this test, so they are also removed when start-up failed
    // before mirelNib_ existed.
    if (!mirelNib_) {
        return;
    }
    // The exit event goes out while the machine and the environment still exist. The machine is
    // then dropped before Shutdown, because it was built on that environment.
    mirelNib_->OnLifeCycle(LifeCycleEventType::ApplicationExit);
    fsm_.reset();
    mirelNib_->Env()->Shutdown();
}

} // namespace NibGame
