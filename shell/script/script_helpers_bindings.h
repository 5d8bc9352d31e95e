#pragma once
// The script helpers' binding source sits in a file nothing else references: a program that hosts
// scripts calls this empty function once so that the linker keeps it.

namespace NibGame {

void LinkScriptHelperBindings();
void LinkSqliteBindings(); // the SQLite service's bindings; LinkScriptHelperBindings calls it

} // namespace NibGame
