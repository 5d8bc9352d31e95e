#pragma once
// Log text of the geometry values the presentation kit writes into its log lines.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/format.h"
#include "platform/engine/rect.h"

namespace MirelFramework {

// "(1080.00, 1920.00)".
inline std::string Vector2Text(glm::vec2 v) {
    return engine::Format("({0:F2}, {1:F2})", v.x, v.y);
}

// "(x:0.00, y:0.00, width:1080.00, height:1920.00)".
inline std::string RectText(const engine::Rect& r) {
    return engine::Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", r.x, r.y, r.width, r.height);
}

} // namespace MirelFramework
