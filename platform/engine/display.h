#pragma once
// The display the game is shown on: its current resolution, settable for tests. Main thread only.

namespace engine {

// A display mode: size in pixels and refresh rate in hertz.
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;

    friend bool operator==(const Resolution&, const Resolution&) = default;
};

// Facts about the physical display (the screen's window may be smaller on desktops).
class Display {
public:
    // The display's current mode; unless set, the screen's size at 60 Hz.
    static Resolution CurrentResolution();
    static void SetCurrentResolution(Resolution resolution);
};

} // namespace engine
