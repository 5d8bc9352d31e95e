#pragma once
// The application context: owns the module host "Mirel" with its fixed set of modules, drives it
// once per frame, turns application life-cycle changes into LifeCycleEvent messages, keeps the
// scripts' per-frame and life-cycle callbacks, and is the single argument of the script entry's
// main. Main thread only.
//
// Modules are registered in this order, which is also the order of their initialisation, loading,
// per-frame update and shutdown: event bus, audio (not loaded automatically), object pool, HTTP,
// effect, tick, curves, resources, camera, canvas, script engine, performance, action-manager
// holder, tutorial manager. The "nib" body framing is registered on the HTTP module between the
// performance module and the action-manager holder.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/ref.h"
#include "shell/config/settings.h"

namespace MirelFramework {
class MirelEnv;
class IMirelEvent;
namespace Audio {
class IMirelAudio;
}
class IMirelPool;
class IMirelHttp;
class IMirelEffect;
class IMirelTick;
class IMirelCurve;
class IMirelRes;
class ICameraManager;
class ICanvasManager;
class IJsEngine;
class IMirelPerf;
class IActionManagerHolder;
class ITutorialManager;
class LifeCycleEvent;
class MirelStopwatch;
class AppGUIInfo;
enum class LifeCycleEventType;
} // namespace MirelFramework

namespace NibGame {

class MirelNib {
public:
    // The scripts' per-frame callback, called with the frame time after the host's pass.
    using JsUpdate = std::function<void(float)>;
    // The scripts' life-cycle callback.
    using JsLifeCycle = std::function<void(MirelFramework::LifeCycleEvent*)>;

    // Reads the build settings, builds the host and its modules and becomes Instance. Nothing is
    // initialised or ticked yet. Throws engine::IoError or engine::FormatError when the build
    // settings resource "setting" is missing or not a JSON object (outside the editor).
    MirelNib();
    // Unhooks the log file and the presentation seam and shuts the host down if it still runs.
    ~MirelNib();
    MirelNib(const MirelNib&) = delete;
    MirelNib& operator=(const MirelNib&) = delete;

    // The most recently constructed context; cleared only when that context is destroyed.
    static MirelNib* Instance;

    // Creates an empty root object and initialises the host on it.
    void Initialize();
    // Once per frame: restarts the frame stopwatch, updates the host with the engine's frame time
    // step, then calls the scripts' per-frame callback with time.
    void DoUpdate(float time);
    // Delivers a new LifeCycleEvent of that type at once to every listener.
    void OnLifeCycle(MirelFramework::LifeCycleEventType type);

    // Stores the scripts' life-cycle callback; the context's forwarder is on the bus exactly once.
    void RegisterJsLifeCycleEvent(JsLifeCycle callback);
    // Stores the scripts' per-frame callback, replacing any earlier one.
    void RegisterJsLifeCycleUpdate(JsUpdate callback);
    // Empties both script callbacks; the forwarder stays on the bus and does nothing.
    void ClearJsLifeCycleEvent();
    // Runs ReloadFunction when set.
    void CallReload();
    // Shows (adding it when needed) or removes the information overlay on the host's root object.
    void SetGUIInfoText(bool isEnable, const std::string& guiText);
    // Milliseconds since the current frame's DoUpdate began.
    std::int32_t FrameMilliseconds() const;

    MirelFramework::MirelEnv* Env() const { return env_.get(); }
    MirelFramework::IMirelEvent* Event() const { return event_.get(); }
    MirelFramework::Audio::IMirelAudio* Audio() const { return audio_.get(); }
    MirelFramework::IMirelPool* Pool() const { return pool_.get(); }
    MirelFramework::IMirelEffect* Effect() const { return effect_.get(); }
    MirelFramework::IMirelTick* TickMng() const { return tickMng_.get(); }
    MirelFramework::IMirelCurve* CurveMng() const { return curveMng_.get(); }
    MirelFramework::IMirelPerf* Perf() const { return perf_.get(); }
    MirelFramework::IMirelHttp* Http() const { return http_.get(); }
    MirelFramework::IJsEngine* JsEngine() const { return jsEngine_.get(); }
    MirelFramework::IMirelRes* Res() const { return res_.get(); }
    MirelFramework::ICameraManager* CameraMng() const { return cameraMng_.get(); }
    MirelFramework::ICanvasManager* CanvasMng() const { return canvasMng_.get(); }
    MirelFramework::IActionManagerHolder* ActionManagerHolder() const { return actionManagerHolder_.get(); }
    MirelFramework::ITutorialManager* TutorialManager() const { return tutorialManager_.get(); }

    // A slot the scripts fill and read; the context never calls it.
    std::function<void()> OnLowMemory;
    // What CallReload runs; the game loader sets it to its reload.
    std::function<void()> ReloadFunction;

    // The open log file of cheat builds, if any.
    const std::string& LogFilePath() const { return logFilePath_; }

private:
    void AddModules();
    void OpenCheatLogFile();
    void ForwardLifeCycle(MirelFramework::LifeCycleEvent& evt);

    BuildInSetting setting_;
    std::unique_ptr<MirelFramework::MirelEnv> env_;
    std::shared_ptr<MirelFramework::IMirelEvent> event_;
    std::shared_ptr<MirelFramework::Audio::IMirelAudio> audio_;
    std::shared_ptr<MirelFramework::IMirelPool> pool_;
    std::shared_ptr<MirelFramework::IMirelHttp> http_;
    std::shared_ptr<MirelFramework::IMirelEffect> effect_;
    std::shared_ptr<MirelFramework::IMirelTick> tickMng_;
    std::shared_ptr<MirelFramework::IMirelCurve> curveMng_;
    std::shared_ptr<MirelFramework::IMirelRes> res_;
    std::shared_ptr<MirelFramework::ICameraManager> cameraMng_;
    std::shared_ptr<MirelFramework::ICanvasManager> canvasMng_;
    std::shared_ptr<MirelFramework::IJsEngine> jsEngine_;
    std::shared_ptr<MirelFramework::IMirelPerf> perf_;
    std::shared_ptr<MirelFramework::IActionManagerHolder> actionManagerHolder_;
    std::shared_ptr<MirelFramework::ITutorialManager> tutorialManager_;

    JsUpdate jsUpdate_;
    JsLifeCycle onEvent_;
    engine::Ref<MirelFramework::AppGUIInfo> guiInfo_;
    // Restarted at the start of every DoUpdate.
    std::unique_ptr<MirelFramework::MirelStopwatch> watch_;

    // The cheat-build log file, written one whole line per call; -1 when none is open.
    int logFd_ = -1;
    std::string logFilePath_;
    engine::LogListenerId logListener_ = 0;
};

} // namespace NibGame
