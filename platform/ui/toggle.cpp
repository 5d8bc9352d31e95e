/*
 * Flips an on/off value on taps and reports real changes.
 */
#include "platform/ui/toggle.h"

namespace engine::ui {

Toggle::Toggle(const Toggle& other)
    : CloneableComponent<Toggle>(other), interactable(other.interactable), isOn_(other.isOn_) {}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    // Stored first, so a listener that reads the toggle sees the new value.
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::Click() {
    if (!interactable || !IsActiveAndEnabled()) {
        return;
    }
    SetIsOn(!isOn_);
}

} // namespace engine::ui
