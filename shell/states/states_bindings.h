#pragma once
// Script access to the start-up states' static members (NibGame.PrivacyPageState: the consent
// record and MakeHyperText). Its binding source (states_bindings.cpp) sits in a file that nothing
// else references; the application context calls LinkStatesBindings() once, before it creates the
// script runtime, so that every program hosting scripts links it.

namespace NibGame {

// References the start-up states' binding source.
void LinkStatesBindings();

} // namespace NibGame
