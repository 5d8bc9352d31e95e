#pragma once
// SafeAreaAdapter: fits its UI rectangle into the device safe area by setting its offsets, and
// keeps how far the screen edges lie beyond the fitted rectangle.

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace MirelFramework {

// Fits a rectangle stretched over the whole canvas to the safe area.
class SafeAreaAdapter : public engine::CloneableComponent<SafeAreaAdapter> {
public:
    // Recomputes the offsets from the host's camera and canvas modules; runs when it wakes.
    void Resize();

    // How far the screen's left/bottom and right/top edges lie beyond the rectangle, as fractions
    // of the rectangle's width and height.
    glm::vec2 LDOffset{0.0f};
    glm::vec2 RUOffset{0.0f};

protected:
    void Awake() override { Resize(); }
};

} // namespace MirelFramework
