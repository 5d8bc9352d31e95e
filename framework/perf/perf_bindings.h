#pragma once
// Script access to the performance module and the debug panel. The binding source
// (perf_bindings.cpp) is referenced by nothing else; calling this anchor links it.

namespace MirelFramework::BindingAnchors {

void Perf();

} // namespace MirelFramework::BindingAnchors
