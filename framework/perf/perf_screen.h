#pragma once
// The size the performance labels are laid out for.

namespace MirelFramework {

// Width and height in pixels.
struct PerfScreenSize {
    int width = 0;
    int height = 0;
};

// The screen's size in the editor, otherwise the display's current resolution.
PerfScreenSize PerfLabelScreen();

} // namespace MirelFramework
