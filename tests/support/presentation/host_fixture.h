#pragma once
// A fixture with a host "Mirel" holding the presentation modules, over a fresh process state (reset
// again whenever the host stops, so the next start is a fresh run).

#include <memory>

#include "framework/host/mirel_env.h"
#include "platform/engine/process_state.h"
#include "platform/engine/rect.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen.h"
#include "platform/tween/tween.h"
#include "presentation/action/default_action_manager_holder.h"
#include "presentation/action/mirel_action_managers.h"
#include "presentation/camera/default_camera_manager.h"
#include "presentation/camera/default_canvas_manager.h"
#include "presentation/curve/anim_curve_manager.h"
#include "presentation/curve/mirel_curve.h"
#include "presentation/presentation_context.h"
#include "presentation/ui/ui_util.h"
#include "tests/support/engine/stepped_player.h"

namespace nibtest {

class HostTest : public PlayerTest {
protected:
    ~HostTest() override { StopHost(); }

    // Sets the screen and starts a host with the camera, canvas, curve and holder modules.
    void StartHost(int width, int height, engine::Rect safeArea) {
        engine::Screen::SetSize(width, height);
        engine::Screen::SetSafeArea(safeArea);
        env = std::make_unique<MirelFramework::MirelEnv>("Mirel");
        camera = std::make_shared<MirelFramework::DefaultCameraManager>();
        canvas = std::make_shared<MirelFramework::DefaultCanvasManager>();
        curve = std::make_shared<MirelFramework::MirelCurve>();
        holder = std::make_shared<MirelFramework::DefaultActionManagerHolder>();
        env->AddModule<MirelFramework::IMirelCurve>(curve);
        env->AddModule<MirelFramework::ICameraManager>(camera);
        env->AddModule<MirelFramework::ICanvasManager>(canvas);
        env->AddModule<MirelFramework::IActionManagerHolder>(holder);
        beforeInitialize();
        env->Initialize(engine::SceneObject::Create("root").get());
    }
    void StartHost(int width, int height) {
        StartHost(width, height, {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
    }
    // Shuts the host down and resets the process state.
    void StopHost() {
        if (env) {
            env->Shutdown();
            env.reset();
        }
        engine::ResetProcessState();
        camera.reset();
        canvas.reset();
        curve.reset();
        holder.reset();
    }

    std::unique_ptr<MirelFramework::MirelEnv> env;
    std::shared_ptr<MirelFramework::DefaultCameraManager> camera;
    std::shared_ptr<MirelFramework::DefaultCanvasManager> canvas;
    std::shared_ptr<MirelFramework::MirelCurve> curve;
    std::shared_ptr<MirelFramework::DefaultActionManagerHolder> holder;
    std::function<void()> beforeInitialize = [] {};
};

} // namespace nibtest
