/*
 * Scales the splash uniformly from the UI camera's view height, once, on waking.
 */
#include "shell/loading/splash_screen.h"

#include "framework/log/flog.h"
#include "platform/engine/scene_object.h"

namespace NibGame {

void SplashScreen::Awake() {
    const engine::Camera* camera = uiCamera.Get();
    if (camera == nullptr) {
        FLog::W("[SplashScreen] no uiCamera; the splash keeps its scale");
        return;
    }
    // orthographicSize is half the view height, hence the doubling: the design height is about
    // 11.94 units, so a size of 5.97 gives scale 1.
    const float scale = 2.0f * camera->orthographicSize / kDesignHeightUnits;
    GetTransform().SetLocalScale(glm::vec3(scale));
}

} // namespace NibGame
