#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
    if (uiScaleMode != ScaleMode::ScaleWithScreenSize) {
        return scaleFactor;
    }
    const float scaleX = screenSize.x / referenceResolution.x;
    const float scaleY = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(scaleX, scaleY);
    case ScreenMatchMode::Shrink:
        return std::max(scaleX, scaleY);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blend in log space so that halving one side and doubling the other cancel out.
    const float logWidth = std::log2(scaleX);
    const float logHeight = std::log2(scaleY);
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

} // namespace engine::ui
