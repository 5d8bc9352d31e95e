/*
 * Builds the module host in the constructor, starts it in a separate Initialize call and then
 * passes frames and life-cycle changes on to it and to the script callbacks. The settings are read
 * first, because the choice of content hosts and the cheat log both depend on them. Life-cycle
 * changes travel over the event bus and reach the scripts through a forwarder, while the per-frame
 * script callback is called directly. The destructor takes back the global pointers to its modules
 * before it shuts the host down.
 */
#include "shell/mirel_nib.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "animation/animation_bindings.h"
#include "framework/event/default_event.h"
#include "framework/event/life_cycle_event.h"
#include "framework/file/file_utility.h"
#include "framework/host/mirel_env.h"
#include "framework/http/default_http.h"
#include "framework/log/mirel_stopwatch.h"
#include "framework/objpool/default_pool.h"
#include "framework/perf/app_gui_info.h"
#include "framework/perf/default_perf.h"
#include "framework/res/yoo_asset_res.h"
#include "framework/script/js_engine.h"
#include "framework/tick/default_tick.h"
#include "framework/tutorial/default_tutorial_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/errors.h"
#include "platform/engine/paths.h"
#include "platform/engine/record.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "presentation/action/default_action_manager_holder.h"
#include "presentation/audio/wwise_audio.h"
#include "presentation/camera/default_camera_manager.h"
#include "presentation/camera/default_canvas_manager.h"
#include "presentation/curve/mirel_curve.h"
#include "presentation/effect/default_effect.h"
#include "presentation/presentation_bindings.h"
#include "presentation/presentation_context.h"
#include "shell/config/config.h"
#include "shell/mirel_nib_bindings.h"
#include "shell/net/http_nib_data_processor.h"

namespace NibGame {

using namespace MirelFramework;

MirelNib* MirelNib::Instance = nullptr;

namespace {

// In the editor the values come from Config and fixed flags, and no resource is read. Elsewhere a
// missing or malformed resource throws, which leaves the constructor before the host or a module
// exists.
BuildInSetting ReadBuildInSetting() {
    if (engine::Application::IsEditor()) {
        BuildInSetting setting;
        setting.isHttps = false;
        setting.env = Config::EditorEnv();
        setting.isDevelopment = false;
        setting.isCheat = Config::IsDebug();
        return setting;
    }
    const auto asset = engine::Resources::LoadText("setting");
    if (!asset) {
        throw engine::IoError("application context: the build settings resource \"setting\" is missing");
    }
    BuildInSetting setting;
    if (!engine::FromJson(asset->text(), setting)) {
        throw engine::FormatError(
            "application context: the build settings resource \"setting\" is not a JSON object");
    }
    return setting;
}

// "MM-dd_HH-mm-ss" of the local time now.
std::string LocalTimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::Clocks::WallNow());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // The fields run from month down to second, so names sort by time within one year: 5 March,
    // 14:07:09 gives 03-05_14-07-09.
    std::strftime(text, sizeof text, "%m-%d_%H-%M-%S", &local);
    return text;
}

// Creates a new file at path; -1 when it exists already or cannot be created.
int CreateNew(const std::filesystem::path& path) {
    // O_EXCL makes the existence test and the creation one atomic step, so an existing log is
    // never reopened. The reason for a failure stays in errno, which the retry loop in
    // OpenCheatLogFile reads.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
}

// Native binding and template registrations the context's modules and the scripts rely on; they
// are process-wide and harmless to repeat.
void RegisterProcessWideTypes() {
    Audio::Wwise::WwiseAudio::RegisterTemplateComponents();
    MirelCurve::RegisterTemplateComponents();
    LinkPresentationBindings();
    LinkAnimationBindings();
    LinkShellBindings();
}

} // namespace

// AddModules needs both setting_ and env_, so they come first. Instance is set after the modules
// are in place, so code that goes through it finds the module getters filled.
MirelNib::MirelNib() {
    setting_ = ReadBuildInSetting();
    env_ = std::make_unique<MirelEnv>("Mirel");
    RegisterProcessWideTypes();
    AddModules();
    watch_ = std::make_unique<MirelStopwatch>("MirelNib");
    Instance = this;
    OpenCheatLogFile();
}

MirelNib::~MirelNib() {
    // The listener captures this and writes to logFd_, so it is removed before the descriptor is
    // closed.
    if (logListener_ != 0) {
        engine::Log::RemoveListener(logListener_);
    }
    if (logFd_ >= 0) {
        ::close(logFd_);
    }
    // Cleared only while it still points at this context's manager; a newer context that has
    // installed its own keeps it. The action-manager holder below follows the same rule.
    if (PresentationContext::CameraMng() == cameraMng_.get()) {
        PresentationContext::SetCameraMng(nullptr);
    }
    if (PresentationContext::ActionManagerHolder() == actionManagerHolder_.get()) {
        PresentationContext::SetActionManagerHolder(nullptr);
    }
    // A host that was shut down has no modules left.
    if (env_ && env_->IsInitialized() && !env_->Modules().empty()) {
        env_->Shutdown();
    }
    // A newer context may have taken over Instance, and then it stays.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Each module is kept in a typed pointer here as well as being handed to the host, so the getters
// need no lookup. The order of the calls is the host's module order, so moving a line changes
// start-up, update and shutdown too.
void MirelNib::AddModules() {
    // The production content hosts serve the staging (50) and production (100) environments.
    const bool prodCDN = setting_.env == 100 || setting_.env == 50;
    event_ = env_->AddModule<IMirelEvent>(std::make_shared<DefaultEvent>());
    audio_ = env_->AddModule<Audio::IMirelAudio>(std::make_shared<Audio::Wwise::WwiseAudio>());
    pool_ = env_->AddModule<IMirelPool>(std::make_shared<DefaultPool>());
    http_ = env_->AddModule<IMirelHttp>(std::make_shared<DefaultHttp>());
    effect_ = env_->AddModule<IMirelEffect>(std::make_shared<DefaultEffect>());
    tickMng_ = env_->AddModule<IMirelTick>(std::make_shared<DefaultTick>());
    curveMng_ = env_->AddModule<IMirelCurve>(std::make_shared<MirelCurve>());
    YooAssetSupport::YooAssetRes::SetHosts(Config::ResHosts());
    res_ = env_->AddModule<IMirelRes>(
        std::make_shared<YooAssetSupport::YooAssetRes>(prodCDN, Config::Version()));
    cameraMng_ = env_->AddModule<ICameraManager>(std::make_shared<DefaultCameraManager>());
    canvasMng_ = env_->AddModule<ICanvasManager>(std::make_shared<DefaultCanvasManager>());
    jsEngine_ = env_->AddModule<IJsEngine>(std::make_shared<MirelFramework::JsEngine>());
    perf_ = env_->AddModule<IMirelPerf>(std::make_shared<DefaultPerf>());
    http_->RegisterDataProcessor("nib", std::make_shared<HttpNibDataProcessor>());
    actionManagerHolder_ =
        env_->AddModule<IActionManagerHolder>(std::make_shared<DefaultActionManagerHolder>());
    tutorialManager_ = env_->AddModule<ITutorialManager>(std::make_shared<DefaultTutorialManager>());
    // These are raw pointers to objects that cameraMng_ and actionManagerHolder_ keep alive, which
    // is why the destructor has to withdraw them.
    PresentationContext::SetCameraMng(cameraMng_.get());
    PresentationContext::SetActionManagerHolder(actionManagerHolder_.get());
}

void MirelNib::Initialize() {
    // SetGUIInfoText depends on this step: until the host is initialised it finds no root to
    // attach the overlay to.
    env_->Initialize(engine::SceneObject::Create().get());
}

void MirelNib::DoUpdate(float time) {
    // Restarted before any work, so a script that reads FrameMilliseconds in its callback also
    // counts the time the modules took.
    watch_->Restart();
    if (env_) {
        env_->Update(engine::Time::DeltaTime());
    }
    // Scripts run after the modules and so see this frame's module state. They get the caller's
    // time unchanged, whereas the host was given the engine's own delta.
    if (jsUpdate_) {
        jsUpdate_(time);
    }
}

std::int32_t MirelNib::FrameMilliseconds() const {
    return static_cast<std::int32_t>(watch_->ElapsedMilliseconds());
}

void MirelNib::OnLifeCycle(LifeCycleEventType type) {
    // Scripts hear this through ForwardLifeCycle, provided RegisterJsLifeCycleEvent has put it on
    // the bus.
    event_->FireNow(std::make_shared<LifeCycleEvent>(type));
}

void MirelNib::RegisterJsLifeCycleEvent(JsLifeCycle callback) {
    onEvent_ = std::move(callback);
    const auto forwarder = IMirelEvent::Listener<LifeCycleEvent>::Bind(this, &MirelNib::ForwardLifeCycle);
    // Removing the same bound method before adding it keeps a second registration from delivering
    // each event twice; only the stored callback changes.
    event_->RemoveListener<LifeCycleEvent>(forwarder);
    event_->AddListener<LifeCycleEvent>(forwarder);
}

void MirelNib::RegisterJsLifeCycleUpdate(JsUpdate callback) {
    jsUpdate_ = std::move(callback);
}

void MirelNib::ClearJsLifeCycleEvent() {
    // An empty function tests false, so DoUpdate and ForwardLifeCycle skip the call until scripts
    // register again.
    onEvent_ = nullptr;
    jsUpdate_ = nullptr;
}

void MirelNib::ForwardLifeCycle(LifeCycleEvent& evt) {
    if (onEvent_) {
        onEvent_(&evt);
    }
}

void MirelNib::CallReload() {
    if (ReloadFunction) {
        ReloadFunction();
    }
}

// Showing may be repeated: the first call adds the component and later ones change only its text.
// Before Initialize there is no root, so a request to show is dropped and a request to hide does
// nothing.
void MirelNib::SetGUIInfoText(bool isEnable, const std::string& guiText) {
    engine::SceneObject* root = env_->IsInitialized() ? env_->Root() : nullptr;
    if (isEnable) {
        if (!guiInfo_ && root) {
            guiInfo_ = root->AddComponent<AppGUIInfo>();
        }
        if (guiInfo_) {
            guiInfo_->Info = guiText;
        }
        return;
    }
    if (root) {
        // Looked up on the root rather than taken from guiInfo_, so an overlay that other code
        // added there is found as well.
        if (auto* info = root->GetComponent<AppGUIInfo>()) {
            engine::Destroy(info);
        }
    }
}

void MirelNib::OpenCheatLogFile() {
    if (!setting_.isCheat || engine::Application::IsEditor()) {
        return;
    }
    // Registered while logFd_ is still -1, so lines logged before a file is open, the warnings
    // below included, are passed over by this listener.
    logListener_ = engine::Log::AddListener([this](const engine::LogEntry& entry) {
        if (logFd_ < 0) {
            return;
        }
        std::string line = entry.text;
        line.push_back('\n');
        // One write per line: lines of several threads never interleave in an append-only file.
        [[maybe_unused]] const ssize_t written = ::write(logFd_, line.data(), line.size());
    });
    const std::filesystem::path folder = engine::Paths::PersistentDataPath() / "logs";
    const std::string stamp = LocalTimeStamp();
    try {
        FileUtility::EnsureDirectoryExist(folder.string());
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[MirelNib] the log folder cannot be created: ") + e.what());
        return;
    }
    // Two starts within one second would share a name: the later one takes the next free suffix
    // rather than overwriting the earlier file.
    for (int attempt = 0; attempt < 100 && logFd_ < 0; ++attempt) {
        // The bare stamp is tried first, then _1 up to _99: with 03-05_14-07-09.log taken, the
        // next name is 03-05_14-07-09_1.log.
        const std::string name =
            attempt == 0 ? stamp + ".log" : stamp + "_" + std::to_string(attempt) + ".log";
        const std::filesystem::path path = folder / name;
        logFd_ = CreateNew(path);
        if (logFd_ >= 0) {
            logFilePath_ = path.string();
        } else if (errno != EEXIST) {
            // Only a taken name is worth another try. An error such as a missing permission would
            // meet the other names too, so the loop ends and the warning below reports it.
            break;
        }
    }
    if (logFd_ < 0) {
        engine::Log::Warning("[MirelNib] no log file could be created in " + folder.string());
    }
}

} // namespace NibGame
