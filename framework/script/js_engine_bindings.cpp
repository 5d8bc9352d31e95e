// Script access to the script-engine module and its holder.

#include "framework/script/js_engine.h"
#include "framework/script/js_engine_holder.h"
#include "platform/script/binding.h"

NIB_SCRIPT_BINDINGS(RegisterJsEngineBindings) {
    using MirelFramework::JsEngine;
    script::Class<JsEngine>("MirelFramework.JsEngine")
        .Property("IsInitialized", [](JsEngine& e) { return e.IsInitialized(); })
        .Property(
            "DebugPort", [](JsEngine& e) { return e.DebugPort(); },
            [](JsEngine& e, int port) { e.SetDebugPort(port); })
        .Property(
            "IsWaitDebugger", [](JsEngine& e) { return e.IsWaitDebugger(); },
            [](JsEngine& e, bool wait) { e.SetIsWaitDebugger(wait); })
        .Property("ObjectPoolCheckStep", &JsEngine::ObjectPoolCheckStep, &JsEngine::SetObjectPoolCheckStep)
        .Property("ModuleName", [](JsEngine& e) { return e.ModuleName(); })
        .Method("Eval",
                [](JsEngine& e, const std::string& chunk, const std::string& name) { e.Eval(chunk, name); })
        .Method("InitEnv", [](JsEngine& e) { e.InitEnv(); })
        .Method("PurgeEnv", [](JsEngine& e) { e.PurgeEnv(); })
        .Method("RequestMinorGC", [](JsEngine& e) { e.RequestMinorGC(); })
        .Method("RequestFullGC", [](JsEngine& e) { e.RequestFullGC(); })
        .Method("IdleNotificationDeadline",
                [](JsEngine& e, double s) { return e.IdleNotificationDeadline(s); });
    // TypeName and IsGenericType take type objects, which the bridge does not have yet.
    script::Class<MirelFramework::JsEngineHolder>("MirelFramework.JsEngineHolder")
        .Property("JsEngine",
                  [](MirelFramework::JsEngineHolder& h) { return dynamic_cast<JsEngine*>(h.JsEngine()); });
}
