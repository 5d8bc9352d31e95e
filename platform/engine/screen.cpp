/*
 * Keeps one process-wide set of screen values that the setters overwrite as given, until a process
 * reset puts the defaults back.
 */
#include "platform/engine/screen.h"

#include <optional>

#include "platform/engine/process_state.h"

namespace engine {
namespace {

struct Facts {
    int width = 1080;
    int height = 1920;
    // While empty, SafeArea() follows the size; once set, later SetSize() calls leave it
    // unchanged.
    std::optional<Rect> safeArea;
    float dpi = 440.0f;
};

Facts& State() {
    static Facts facts;
    return facts;
}

} // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    State().width = width;
    State().height = height;
}

Rect Screen::SafeArea() {
    const auto& facts = State();
    if (facts.safeArea) {
        return *facts.safeArea;
    }
    return Rect{0, 0, static_cast<float>(facts.width), static_cast<float>(facts.height)};
}

void Screen::SetSafeArea(Rect area) {
    State().safeArea = area;
}

float Screen::Dpi() {
    return State().dpi;
}
void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}

// Fresh Facts also drop a set safe area.
NIB_PROCESS_RESET(engine::ResetStage::State, [] { State() = Facts{}; })

} // namespace engine
