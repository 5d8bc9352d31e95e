#pragma once
// Script access to the application context, and the one call that keeps every binding source of
// the shell linked into a program that hosts scripts.

namespace NibGame {

// References the binding sources of the shell and the SDK facade; the application context calls
// it once when it is built.
void LinkShellBindings();

} // namespace NibGame
