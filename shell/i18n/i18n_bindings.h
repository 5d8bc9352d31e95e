#pragma once
// Localization's binding source sits in a file nothing else references: a program that hosts
// scripts calls this empty function once so that the linker keeps it.

namespace NibGame {

void LinkI18nBindings();

} // namespace NibGame
