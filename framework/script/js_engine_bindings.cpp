// Script access to the script-engine module and its holder.

#include "framework/script/ijs_engine.h"
#include "framework/script/js_engine.h"
#include "framework/script/js_engine_holder.h"
#include "platform/script/binding.h"

NIB_SCRIPT_BINDINGS(RegisterJsEngineBindings) {
    using namespace MirelFramework;
    script::Class<IJsEngine>("MirelFramework.IJsEngine")
        .Base<IMirelModule>()
        .Property("IsInitialized", &IJsEngine::IsInitialized)
        .Property("DebugPort", &IJsEngine::DebugPort, &IJsEngine::SetDebugPort)
        .Property("IsWaitDebugger", &IJsEngine::IsWaitDebugger, &IJsEngine::SetIsWaitDebugger)
        .Method("Eval",
                [](IJsEngine& e, const std::string& chunk, const std::string& name) { e.Eval(chunk, name); })
        .Method("InitEnv", &IJsEngine::InitEnv)
        .Method("PurgeEnv", &IJsEngine::PurgeEnv)
        .Method("RequestMinorGC", &IJsEngine::RequestMinorGC)
        .Method("RequestFullGC", &IJsEngine::RequestFullGC)
        .Method("IdleNotificationDeadline", &IJsEngine::IdleNotificationDeadline);
    script::Class<JsEngine>("MirelFramework.JsEngine")
        .Base<MirelBaseModule>()
        .Base<IJsEngine>()
        .Property("ObjectPoolCheckStep", &JsEngine::ObjectPoolCheckStep, &JsEngine::SetObjectPoolCheckStep);
    // TypeName and IsGenericType take type objects, which the bridge does not have yet.
    script::Class<JsEngineHolder>("MirelFramework.JsEngineHolder")
        .Property("JsEngine", &JsEngineHolder::JsEngine);
}
