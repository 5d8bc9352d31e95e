#pragma once
// RectTransformUtil: world corners and world centre of a UI rectangle.

#include <array>

#include <glm/glm.hpp>

namespace engine::ui {
class RectTransform;
}

namespace NibGame {

// Static helpers over UI rectangles.
class RectTransformUtil {
public:
    // The world corners: bottom-left, top-left, top-right, bottom-right.
    static std::array<glm::vec3, 4> GetRectTransformCorners(const engine::ui::RectTransform& rect);
    // The midpoint between the bottom-left and the top-right world corner.
    static glm::vec3 GetRectTransformCenter(const engine::ui::RectTransform& rect);
};

} // namespace NibGame
