/*
 * Returns the resolution that was set; until then, and again after a process reset, it builds one
 * from the screen's size on each call, so it follows changes of that size.
 */
#include "platform/engine/display.h"

#include <optional>

#include "platform/engine/process_state.h"
#include "platform/engine/screen.h"

namespace engine {
namespace {

std::optional<Resolution>& Current() {
    static std::optional<Resolution> current;
    return current;
}

} // namespace

Resolution Display::CurrentResolution() {
    if (Current()) {
        return *Current();
    }
    return Resolution{Screen::Width(), Screen::Height(), 60};
}

void Display::SetCurrentResolution(Resolution resolution) {
    Current() = resolution;
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] { Current().reset(); })

} // namespace engine
