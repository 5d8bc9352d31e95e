#pragma once
// The engine's UI component types, usable in every template under their own names. The template
// builder registers them before it builds its first template, so no caller has to.

namespace assets {

// Registers the UI types for templates; repeating it does nothing.
void RegisterUiTemplateComponents();

} // namespace assets
