#pragma once
// Facts about the screen, settable for tests. Main thread only.

#include "platform/engine/rect.h"

namespace engine {

// The screen size in pixels, its safe area and its density; a 1080 x 1920 portrait phone by default.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);

    // The area not covered by notches and system bars; the full screen unless set.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);

    // Dots per inch; 440 by default.
    static float Dpi();
    static void SetDpi(float dpi);
};

} // namespace engine
