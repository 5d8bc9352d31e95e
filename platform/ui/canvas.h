#pragma once
// Canvases: the root of a UI tree, and the scaler that sizes it for the screen.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace engine::ui {

// How a canvas is placed: over the screen, in front of a camera, or in the world.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The area all UI elements below it are laid out in and drawn by.
class Canvas : public CloneableComponent<Canvas> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Draw order among canvases of the same sorting layer.
    int sortingOrder = 0;
    // The sorting layer, by name and by id.
    std::string sortingLayerName = "Default";
    int sortingLayerID = 0;
    // A nested canvas sorts on its own instead of with its parent.
    bool overrideSorting = false;
    // The camera of RenderMode::ScreenSpaceCamera.
    Ref<Camera> worldCamera;
    // Distance of a camera-space canvas from its camera.
    float planeDistance = 100.0f;
    // Canvas units per screen pixel, set by the canvas scaler.
    float scaleFactor = 1.0f;
};

// How a canvas scaler sizes its canvas.
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
// How ScaleMode::ScaleWithScreenSize fits a reference resolution to a screen of another shape.
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Sizes its canvas for the screen.
class CanvasScaler : public CloneableComponent<CanvasScaler> {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // The resolution the UI was laid out for (ScaleWithScreenSize).
    glm::vec2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 fits the width, 1 the height, values between blend them (MatchWidthOrHeight).
    float matchWidthOrHeight = 0.0f;
    // The factor of ScaleMode::ConstantPixelSize.
    float scaleFactor = 1.0f;

    // The canvas scale factor this scaler gives on a screen of that size in pixels.
    float ScaleFactorFor(glm::vec2 screenSize) const;
};

} // namespace engine::ui
