#include "framework/script/js_engine_config.h"

namespace MirelFramework {

// Out of line so the class's virtual table has one home.
JsEngineConfig::~JsEngineConfig() = default;

} // namespace MirelFramework
