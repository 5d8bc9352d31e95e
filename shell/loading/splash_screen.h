#pragma once
// SplashScreen: the start scene's splash picture, scaled when it wakes so that it fills the view
// height of the UI camera. Set uiCamera before the object wakes (add it to an inactive object).

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace NibGame {

// The splash picture.
class SplashScreen : public engine::CloneableComponent<SplashScreen> {
public:
    // The picture's height in world units at scale 1: the design height 1672 over 140 per unit.
    static constexpr float kDesignHeightUnits = 1672.0f / 140.0f;

    // The orthographic UI camera the picture fills.
    engine::Ref<engine::Camera> uiCamera;

protected:
    void Awake() override;
};

} // namespace NibGame
