#pragma once
// Keeps the patch facade's script bindings linked; called by LinkShellBindings.

namespace NibGame {
void LinkNibPackageBindings();
} // namespace NibGame
