#pragma once
// GameLoader: the entry component of the start scene. When it wakes it reads the build settings,
// creates the application context and starts the load state machine (SDK and language set-up,
// loading page, privacy consent, update check, urgent patch, resource reload, script start); then
// it drives the context every frame, forwards pause, resume, low memory and exit, and runs the
// shorter reload road when the scripts ask for it. Its destruction is the application's exit.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/canvas.h"
#include "shell/load/base_game_load_state.h"

namespace NibGame {

class MirelNib;
class SplashScreen;

class GameLoader : public engine::CloneableComponent<GameLoader> {
public:
    GameLoader();
    GameLoader(const GameLoader& other);
    ~GameLoader() override;

    // Set in the start scene (before the loader wakes).
    // Script debugger port handed to the script engine outside production; -1 for none.
    std::int32_t debugPort = -1;
    // Whether the script engine waits for a debugger before running (outside production).
    bool isWaitDebug = false;
    // Present in the scene, not read.
    glm::vec2 designSize{1080.0f, 1920.0f};
    // Parent of the loading-page view; its scaler is configured by the loading-page states.
    engine::Ref<engine::ui::Canvas> canvas;
    // Present in the scene, not read.
    engine::Ref<engine::Camera> sceneCamera;
    // The splash picture, destroyed when the loading page is shown.
    engine::Ref<SplashScreen> splash;

    // Creates the context and starts the start-up road.
    void StartLoad();
    // Starts the reload road one frame later.
    void Reload();

    // The application context; null until loading starts (or when the build settings failed).
    MirelNib* Mirel() const { return mirelNib_.get(); }
    // The current load state machine; null before StartLoad.
    GameLoadFSM* Fsm() const { return fsm_.get(); }
    // Why waking failed (the build settings could not be read, say); empty when it did not.
    const std::string& StartError() const { return startError_; }
    // Why the current machine's script start failed (see GameLoadConext); empty when it did not.
    const std::string& ScriptEntryError() const;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnLowMemory() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameLoadConext> NewContext();

    std::unique_ptr<MirelNib> mirelNib_;
    std::unique_ptr<GameLoadFSM> fsm_;
    std::shared_ptr<GameLoadConext> context_; // the current machine's
    std::string startError_;
};

} // namespace NibGame
