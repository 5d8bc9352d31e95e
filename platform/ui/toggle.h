#pragma once
// Toggles: a UI element with an on/off value that a tap flips.

#include "platform/engine/component.h"
#include "platform/engine/delegate.h"

namespace engine::ui {

// An on/off switch that reports changes of its value.
class Toggle : public CloneableComponent<Toggle> {
public:
    Toggle() = default;
    // A copy keeps the settings and the value but none of the listeners added at run time.
    Toggle(const Toggle& other);
    Toggle& operator=(const Toggle&) = delete;

    // A tap while not interactable, or on an object that is not active and enabled, does nothing.
    bool interactable = true;
    // Listeners of a change of the value; they receive the new value.
    MulticastDelegate<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Sets the value; listeners hear of it when it changed.
    void SetIsOn(bool on);
    // Sets the value without telling the listeners.
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    // A tap on the toggle: flips the value.
    void Click();

private:
    bool isOn_ = false;
};

} // namespace engine::ui
