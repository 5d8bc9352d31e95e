#pragma once
// The component on the script-engine module's own scene object that points back at the module.

#include "framework/script/ijs_engine.h"
#include "platform/engine/component.h"

namespace MirelFramework {

// Lets scene code find the script-engine module from its object.
class JsEngineHolder : public engine::CloneableComponent<JsEngineHolder> {
public:
    IJsEngine* JsEngine() const { return jsEngine_; }
    void SetJsEngine(IJsEngine* engine) { jsEngine_ = engine; }

private:
    IJsEngine* jsEngine_ = nullptr;
};

} // namespace MirelFramework
