#pragma once
// Cameras: what a scene object renders from. Only the settings the game code reads and writes are
// modelled; nothing is drawn.

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {

// What a camera clears before it draws.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A camera component: projection, clear mode and draw order among cameras.
class Camera : public CloneableComponent<Camera> {
public:
    // Orthographic (true) or perspective projection.
    bool orthographic = false;
    // Half the vertical view size in world units, for orthographic projection.
    float orthographicSize = 5.0f;
    // Vertical field of view in degrees, for perspective projection.
    float fieldOfView = 60.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    // Colour used by CameraClearFlags::SolidColor.
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    // Cameras draw in rising depth order.
    float depth = 0.0f;
    // Layers drawn by this camera, one bit per layer.
    int cullingMask = -1;
};

} // namespace engine
