// Script access to the screen-fit utilities.

#include <vector>

#include "framework/script/rect_values.h"
#include "framework/script/vector_values.h"
#include "platform/script/binding.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "presentation/ui/rect_transform_util.h"
#include "presentation/ui/ui_util.h"

// Lambdas stand between scripts and the native helpers wherever a script may pass null, because
// those helpers take references. Init and CalcSideMaskWidth need no such step and are bound
// directly.
NIB_SCRIPT_BINDINGS(RegisterUiBindings) {
    using engine::ui::RectTransform;
    using NibGame::RectTransformUtil;
    using NibGame::UIUtil;
    // The getters read the statics at the moment of access, so a script sees the values of the
    // latest Init rather than those from registration.
    script::Class<UIUtil>("NibGame.UIUtil")
        .StaticProperty("DesignResolution", [] { return UIUtil::DesignResolution; })
        .StaticProperty("CanvasSize", [] { return UIUtil::CanvasSize; })
        .StaticProperty("SideMaskWidth", [] { return UIUtil::SideMaskWidth; })
        .StaticProperty("SideMaskHeight", [] { return UIUtil::SideMaskHeight; })
        .StaticProperty("MatchWidthOrHeight", [] { return UIUtil::MatchWidthOrHeight; })
        .StaticProperty("CanvasSafeMargin", [] { return UIUtil::CanvasSafeMargin; })
        .StaticProperty("SafeArea", [] { return UIUtil::SafeArea; })
        .StaticProperty("ScreenSize", [] { return UIUtil::ScreenSize; })
        .StaticMethod("Init", &UIUtil::Init)
        .StaticMethod("CalcSideMaskWidth", &UIUtil::CalcSideMaskWidth)
        .StaticMethod("FullScreenUseScale",
                      [](RectTransform* rect) {
                          // A null rectangle makes the call do nothing.
                          if (rect != nullptr) {
                              UIUtil::FullScreenUseScale(*rect);
                          }
                      })
        .StaticMethod("AdapterCanvas", [](engine::ui::Canvas* canvas, glm::vec2 design, float saspect) {
            // A null canvas gives (0, 0), and no scaler is touched.
            return canvas != nullptr ? UIUtil::AdapterCanvas(*canvas, design, saspect) : glm::vec2(0.0f);
        });
    script::Class<RectTransformUtil>("NibGame.RectTransformUtil")
        .StaticMethod("GetRectTransformCorners",
                      [](RectTransform* rect) {
                          // The fixed array is copied into a vector so that null can be told
                          // apart: it gives an empty list, a real rectangle gives four corners.
                          std::vector<glm::vec3> corners;
                          if (rect != nullptr) {
                              const auto found = RectTransformUtil::GetRectTransformCorners(*rect);
                              corners.assign(found.begin(), found.end());
                          }
                          return corners;
                      })
        .StaticMethod("GetRectTransformCenter", [](RectTransform* rect) {
            // Null gives the origin, which a caller cannot tell from a rectangle that is centred
            // there.
            return rect != nullptr ? RectTransformUtil::GetRectTransformCenter(*rect) : glm::vec3(0.0f);
        });
}
