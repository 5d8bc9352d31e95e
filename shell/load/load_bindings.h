#pragma once
// Script access to the load settings (NibGame.GameLoadSettings.Instance, fields read-only). Its
// binding source (load_bindings.cpp) sits in a file that nothing else references; the application
// context calls LinkLoadBindings() once, before it creates the script runtime, so that every
// program hosting scripts links it.

namespace NibGame {

// References the load-settings binding source.
void LinkLoadBindings();

} // namespace NibGame
