/*
 * Builds camera, canvas, splash and loader in that order, since the later objects take references
 * to the earlier ones. The splash and the loader get their components and fields while switched
 * off, and are switched on once the wiring is complete. A start error of the loader is read right
 * after its activation and becomes an exception once all four objects are destroyed.
 */
#include "shell/start_scene.h"

#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/errors.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "shell/game_loader.h"
#include "shell/loading/splash_screen.h"

namespace NibGame {

StartScene BuildStartScene(const StartSceneOptions& options) {
    StartScene scene;
    scene.camera = engine::SceneObject::Create("UICamera");
    auto* camera = scene.camera->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 9.6f;

    scene.canvas = engine::SceneObject::Create("Canvas");
    scene.canvas->AddComponent<engine::ui::RectTransform>();
    auto* canvas = scene.canvas->AddComponent<engine::ui::Canvas>();
    canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = engine::Ref<engine::Camera>(camera);
    auto* scaler = scene.canvas->AddComponent<engine::ui::CanvasScaler>();
    scaler->uiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;

    // The splash reads its camera when it wakes, so it is wired while inactive.
    scene.splash = engine::SceneObject::Create("Splash");
    scene.splash->SetActive(false);
    auto* splash = scene.splash->AddComponent<SplashScreen>();
    splash->uiCamera = engine::Ref<engine::Camera>(camera);
    scene.splash->SetActive(true);

    scene.loaderObject = engine::SceneObject::Create("GameLoader");
    // On an active object the loader could wake before its port, canvas, camera and splash are
    // set.
    scene.loaderObject->SetActive(false);
    scene.loader = scene.loaderObject->AddComponent<GameLoader>();
    scene.loader->debugPort = options.debugPort;
    scene.loader->isWaitDebug = options.isWaitDebug;
    scene.loader->canvas = engine::Ref<engine::ui::Canvas>(canvas);
    scene.loader->sceneCamera = engine::Ref<engine::Camera>(camera);
    scene.loader->splash = engine::Ref<SplashScreen>(splash);
    scene.loaderObject->SetActive(true);
    if (!scene.loader->StartError().empty()) {
        // Copied first, because the loop below destroys the loader that the text comes from.
        const std::string error = scene.loader->StartError();
        // Users go before what they refer to: the loader first, the camera last.
        for (auto* object :
             {scene.loaderObject.get(), scene.splash.get(), scene.canvas.get(), scene.camera.get()}) {
            engine::DestroyImmediate(object);
        }
        throw engine::InvalidOperationError("the game loader did not start: " + error);
    }
    return scene;
}

} // namespace NibGame
