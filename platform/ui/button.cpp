/*
 * Passes a tap on to the click listeners only while the button can react.
 */
#include "platform/ui/button.h"

namespace engine::ui {

Button::Button(const Button& other) : CloneableComponent<Button>(other), interactable(other.interactable) {}

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) {
        return;
    }
    onClick.Invoke();
}

} // namespace engine::ui
