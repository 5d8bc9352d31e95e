#pragma once
// The grid layout: places the children of its UI rectangle in cells of one size. Only the settings
// are modelled; a reader computes the sizes it needs from them.

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace engine::ui {

// Space kept free inside a layout's rectangle, in pixels.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Lays its children out in a grid of equal cells.
class GridLayoutGroup : public CloneableComponent<GridLayoutGroup> {
public:
    // Size of every cell.
    glm::vec2 cellSize{100.0f, 100.0f};
    // Gap between neighbouring cells (x between columns, y between rows).
    glm::vec2 spacing{0.0f, 0.0f};
    RectOffset padding;
};

} // namespace engine::ui
