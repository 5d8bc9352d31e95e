#pragma once
// UIUtil: fits full-screen UI to a screen of any shape against the design resolution 940 x 1672:
// canvas size and width-or-height match from the safe area, side masks on screens much wider or
// taller than the design, the canvas's safe margins, and a uniform fill-the-screen scale.
//
// Process-wide state, written by Init (from the camera module of the current application context)
// and the calculations; main thread only.

#include <glm/glm.hpp>

#include "platform/engine/rect.h"

namespace engine::ui {
class Canvas;
class RectTransform;
} // namespace engine::ui

namespace NibGame {

// Static screen-fit values and helpers.
class UIUtil {
public:
    // The design resolution in canvas units.
    static glm::vec2 DesignResolution;
    // Canvas width and height in canvas units that cover the full screen.
    static glm::vec2 CanvasSize;
    // Width of each left/right mask and height of each top/bottom mask, in canvas units.
    static float SideMaskWidth;
    static float SideMaskHeight;
    // 0 = match width, 1 = match height.
    static int MatchWidthOrHeight;
    // Margins of the usable area from the left, bottom, right and top canvas edges (x, y, z, w).
    static glm::vec4 CanvasSafeMargin;
    // The safe area in pixels (origin lower left) and the screen size in pixels.
    static engine::Rect SafeArea;
    static glm::vec2 ScreenSize;

    // Takes the safe area and screen size of the current context's camera module and recomputes
    // everything. Without a context or camera module it logs an error and keeps the old values.
    static void Init();
    // Recomputes the side masks and safe margins from the stored values.
    static void CalcSideMaskWidth();
    // Scales rect uniformly so that it spans the canvas between the side masks in the dimension
    // in which the screen is relatively longer.
    static void FullScreenUseScale(engine::ui::RectTransform& rect);
    // Sets up the canvas's scaler for the live device safe area and returns the reference
    // resolution it set; saspect is not used.
    static glm::vec2 AdapterCanvas(engine::ui::Canvas& canvas, glm::vec2 design, float saspect);

private:
    static void Setup(const engine::Rect& safeArea, glm::vec2 screenSize);
    static void CalcCanvasSize();
};

} // namespace NibGame
