/*
 * Chooses the dimensions both performance labels scale by; they ask again on every draw, so a new
 * size takes effect at the next one.
 */
#include "framework/perf/perf_screen.h"

#include "platform/engine/application.h"
#include "platform/engine/display.h"
#include "platform/engine/screen.h"

namespace MirelFramework {

PerfScreenSize PerfLabelScreen() {
    if (engine::Application::IsEditor()) {
        return {engine::Screen::Width(), engine::Screen::Height()};
    }
    const engine::Resolution display = engine::Display::CurrentResolution();
    return {display.width, display.height};
}

} // namespace MirelFramework
