#pragma once
// The start scene, built headless: a UI camera, the canvas the loading page goes under, the splash
// picture and the game loader wired to them. The loader wakes (and starts the whole road) when
// this returns its object active.

#include <cstdint>
#include <memory>

#include "platform/engine/scene_object.h"

namespace NibGame {

class GameLoader;

struct StartSceneOptions {
    // The loader's script-debugger port and wait flag (outside production builds).
    std::int32_t debugPort = -1;
    bool isWaitDebug = false;
};

// The objects of a built start scene.
struct StartScene {
    std::shared_ptr<engine::SceneObject> camera;
    std::shared_ptr<engine::SceneObject> canvas;
    std::shared_ptr<engine::SceneObject> splash;
    std::shared_ptr<engine::SceneObject> loaderObject;
    GameLoader* loader = nullptr;
};

// Builds the scene in the active engine scene and wakes the loader. When the loader cannot start (a
// missing or damaged build setting, say) the scene is destroyed again and
// engine::InvalidOperationError carries the reason.
StartScene BuildStartScene(const StartSceneOptions& options = {});

} // namespace NibGame
