/*
 * Reads a UI rectangle's world corners and finds its centre as half the sum of the opposite
 * corners 0 and 2, which also holds when it is rotated.
 */
#include "presentation/ui/rect_transform_util.h"

#include "platform/ui/rect_transform.h"

namespace NibGame {

std::array<glm::vec3, 4> RectTransformUtil::GetRectTransformCorners(const engine::ui::RectTransform& rect) {
    return rect.GetWorldCorners();
}

glm::vec3 RectTransformUtil::GetRectTransformCenter(const engine::ui::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

} // namespace NibGame
