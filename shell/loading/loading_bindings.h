#pragma once
// Script access to the loading page. Its binding source (loading_bindings.cpp) sits in a file that
// nothing else references; the application context calls LinkLoadingBindings() once, before it
// creates the script runtime, so that every program hosting scripts links it.

namespace NibGame {

// References the loading-page binding source.
void LinkLoadingBindings();

} // namespace NibGame
