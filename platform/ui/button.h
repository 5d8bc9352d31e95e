#pragma once
// Buttons: a UI element that reports taps.

#include "platform/engine/component.h"
#include "platform/engine/delegate.h"

namespace engine::ui {

// Calls its click listeners when tapped.
class Button : public CloneableComponent<Button> {
public:
    Button() = default;
    // A copy keeps the settings but none of the listeners added at run time.
    Button(const Button& other);
    Button& operator=(const Button&) = delete;

    // A tap while not interactable, or on an object that is not active and enabled, does nothing.
    bool interactable = true;
    // Listeners of a tap.
    MulticastDelegate<> onClick;

    // A tap on the button (what the input system sends).
    void Click();
};

} // namespace engine::ui
