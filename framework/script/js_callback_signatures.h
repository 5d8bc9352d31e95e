#pragma once
// The callback signatures a script function may be handed to native code as, registered when the
// script runtime is created. The bridge converts any signature; registering one compiles its
// converters ahead of use and records it, in the fixed order below.

#include <string>
#include <vector>

namespace MirelFramework {

// Signatures of the list whose types exist in this build, in list order, e.g. "Action<int>".
// Filled by RegisterJsCallbackSignatures.
const std::vector<std::string>& JsCallbackSignatures();
// Registers every available signature (again, in order); called by JsEngine::InitEnv.
void RegisterJsCallbackSignatures();

} // namespace MirelFramework
