#pragma once
// The immediate-mode GUI: labels drawn by components during their render step, recorded per frame
// for tests instead of rasterised. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/rect.h"
#include "platform/ui/text.h"

namespace engine::ui {

// Weight and slant of a font.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// How an immediate-mode label is drawn.
struct GUIStyle {
    // Size in pixels; 0 for the default font size.
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor{0.0f, 0.0f, 0.0f, 1.0f};
};

// One label as drawn.
struct GUILabel {
    // x and y measured from the screen's top-left corner, in pixels.
    Rect position;
    std::string text;
    GUIStyle style;
};

// Draws immediate-mode controls.
class GUI {
public:
    // Draws text in position (from the top-left corner) with style.
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
    // The labels drawn in the latest frame (the running one while it runs), in drawing order;
    // empty when that frame drew none.
    static const std::vector<GUILabel>& Labels();
};

} // namespace engine::ui
