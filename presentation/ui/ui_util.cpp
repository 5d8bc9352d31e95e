/*
 * Fits a portrait design to the real screen. Init reads the camera module's safe area and screen
 * size, Setup checks and stores them, CalcCanvasSize derives the canvas from them, and
 * CalcSideMaskWidth derives masks and margins from that canvas. FullScreenUseScale relies on these
 * stored results, so Init has to succeed before it. AdapterCanvas stands apart: it reads the live
 * screen and leaves the stored values alone.
 */
#include "presentation/ui/ui_util.h"

#include <algorithm>

#include "framework/log/flog.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/process_state.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "presentation/camera/icamera_manager.h"
#include "presentation/presentation_context.h"
#include "presentation/text_forms.h"

namespace NibGame {
namespace {

// Constants of the side-mask calculation.
constexpr float kWideLimit = 0.83358324f;
constexpr float kTallLimit = 2.4f;
constexpr float kHalf = 0.5f;

} // namespace

glm::vec2 UIUtil::DesignResolution{940.0f, 1672.0f};
glm::vec2 UIUtil::CanvasSize{0.0f};
float UIUtil::SideMaskWidth = 0.0f;
float UIUtil::SideMaskHeight = 0.0f;
int UIUtil::MatchWidthOrHeight = 0;
glm::vec4 UIUtil::CanvasSafeMargin{0.0f};
engine::Rect UIUtil::SafeArea;
glm::vec2 UIUtil::ScreenSize{0.0f};

void UIUtil::Init() {
    const MirelFramework::ICameraManager* cameraMng = MirelFramework::PresentationContext::CameraMng();
    if (cameraMng == nullptr) {
        FLog::E("[UIUtil] Init needs the application context and its camera module");
        return;
    }
    Setup(cameraMng->SafeArea(), cameraMng->SreenSize());
}

void UIUtil::Setup(const engine::Rect& safeArea, glm::vec2 screenSize) {
    // Checked before anything is stored: these sizes become divisors below, and a rejected call
    // keeps the previous fit intact.
    if (safeArea.width <= 0.0f || safeArea.height <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        FLog::E("[UIUtil] the safe area and the screen size must not be empty");
        return;
    }
    SafeArea = safeArea;
    ScreenSize = screenSize;
    // The canvas comes first, because the mask calculation reads CanvasSize and
    // MatchWidthOrHeight.
    CalcCanvasSize();
    CalcSideMaskWidth();
}

// Extends the design in one direction until it has the safe area's shape, then enlarges it to the
// whole screen. A safe area of 1000 x 2000 on a 1000 x 2100 screen has aspect 0.5, below 940 /
// 1672, so the width is matched: h = 940 / 0.5 = 1880, and the canvas is 940 x 1974.
void UIUtil::CalcCanvasSize() {
    const float aspect = SafeArea.width / SafeArea.height;
    float w = DesignResolution.x;
    float h = DesignResolution.y;
    if (aspect > w / h) {
        w = aspect * h;
        MatchWidthOrHeight = 1;
    } else {
        h = w / aspect;
        MatchWidthOrHeight = 0;
    }
    CanvasSize = {ScreenSize.x * w / SafeArea.width, ScreenSize.y * h / SafeArea.height};
}

void UIUtil::CalcSideMaskWidth() {
    float sideW = 0.0f;
    float sideH = 0.0f;
    if (MatchWidthOrHeight == 1) {
        // The limit is in pixels. A 2000 x 2000 screen that is wholly safe has a 1672 x 1672
        // canvas and a limit of about 1667, which leaves about 166 pixels a side, or 139 canvas
        // units.
        const float limit = std::min(ScreenSize.y * kWideLimit,
                                     DesignResolution.y * kWideLimit / CanvasSize.x * ScreenSize.x);
        if (SafeArea.width > limit) {
            sideW = (SafeArea.width - limit) * kHalf;
        }
    } else {
        // On a wholly safe 1000 x 3000 screen the canvas is 940 x 2820 and the limit 2400 pixels,
        // so each mask takes 300 pixels, or 282 canvas units.
        const float limit = std::min(ScreenSize.x * kTallLimit,
                                     DesignResolution.x * kTallLimit / CanvasSize.y * ScreenSize.y);
        if (SafeArea.height > limit) {
            sideH = (SafeArea.height - limit) * kHalf;
        }
    }
    const float xMin = SafeArea.x;
    const float yMin = SafeArea.y;
    const float xMax = SafeArea.x + SafeArea.width;
    const float yMax = SafeArea.y + SafeArea.height;
    // Each margin joins the unsafe strip and the mask on its edge. With a 1000 x 2000 safe area
    // starting at y = 100 on a 1000 x 2100 screen there is no mask, so the bottom margin is 100 /
    // 2100 * 1974 = 94 and the top one 0.
    CanvasSafeMargin = {(sideW + xMin) / ScreenSize.x * CanvasSize.x,
                        (sideH + yMin) / ScreenSize.y * CanvasSize.y,
                        (1.0f - (xMax - sideW) / ScreenSize.x) * CanvasSize.x,
                        (1.0f - (yMax - sideH) / ScreenSize.y) * CanvasSize.y};
    if (sideW > 0.0f) {
        SideMaskWidth = sideW / ScreenSize.x * CanvasSize.x;
    }
    if (sideH > 0.0f) {
        SideMaskHeight = sideH / ScreenSize.y * CanvasSize.y;
    }
    engine::Log::Info(engine::Format("SideMask {0} {1}", SideMaskWidth, SideMaskHeight));
}

// Both sides of the rectangle's size must be nonzero, as they are divisors here.
void UIUtil::FullScreenUseScale(engine::ui::RectTransform& rect) {
    const glm::vec2 size = rect.SizeDelta();
    float factor = 0.0f;
    if (ScreenSize.x / ScreenSize.y > size.x / size.y) {
        factor = (CanvasSize.x - 2.0f * SideMaskWidth) / size.x;
        engine::Log::Info(
            engine::Format("FullScreenUseScale 0 {0} ${1} ${2}", CanvasSize.x, SideMaskWidth, factor));
    } else {
        // For a 940 x 1672 rectangle on the 940 x 2820 canvas with masks of 282, the factor is
        // (2820 - 564) / 1672, about 1.35; the width then overflows the canvas instead of leaving
        // a gap.
        factor = (CanvasSize.y - 2.0f * SideMaskHeight) / size.y;
        engine::Log::Info(
            engine::Format("FullScreenUseScale 1 {0} ${1} ${2}", CanvasSize.x, SideMaskHeight, factor));
    }
    rect.GetTransform().SetLocalScale({factor, factor, factor});
}

glm::vec2 UIUtil::AdapterCanvas(engine::ui::Canvas& canvas, glm::vec2 design, float saspect) {
    (void)saspect;
    const engine::Rect safe = engine::Screen::SafeArea();
    const float aspect = safe.width / safe.height;
    float match = 0.0f;
    glm::vec2 size{design.x, design.x / aspect};
    if (aspect > design.x / design.y) {
        match = 1.0f;
        size = {design.y * aspect, design.y};
    }
    // The fitted size covers just the safe area, so it is scaled up by the ratio of screen to safe
    // area.
    const glm::vec2 resolution{size.x * static_cast<float>(engine::Screen::Width()) / safe.width,
                               size.y * static_cast<float>(engine::Screen::Height()) / safe.height};
    // Without a scaler on the canvas's owner nothing is set, yet the resolution is still returned.
    if (auto* scaler = canvas.Owner().GetComponent<engine::ui::CanvasScaler>()) {
        scaler->matchWidthOrHeight = match;
        scaler->referenceResolution = resolution;
    }
    engine::Log::Info(
        engine::Format("scaler.referenceResolution {0} ", MirelFramework::Vector2Text(resolution)));
    return resolution;
}

// Repeats the initial values of the definitions above; a changed default has to be changed in both
// places.
NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    UIUtil::DesignResolution = {940.0f, 1672.0f};
    UIUtil::CanvasSize = {0.0f, 0.0f};
    UIUtil::SideMaskWidth = 0.0f;
    UIUtil::SideMaskHeight = 0.0f;
    UIUtil::MatchWidthOrHeight = 0;
    UIUtil::CanvasSafeMargin = {0.0f, 0.0f, 0.0f, 0.0f};
    UIUtil::SafeArea = {};
    UIUtil::ScreenSize = {0.0f, 0.0f};
})

} // namespace NibGame
