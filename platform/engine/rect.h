#pragma once
// A rectangle in screen pixels, origin at the bottom-left corner.

namespace engine {

// Position and size of a screen area.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
