#include "platform/engine/display.h"

#include <optional>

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

void Display::ResetForTests() {
    Current().reset();
}

} // namespace engine
