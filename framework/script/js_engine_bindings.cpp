// Script access to the script-engine module, its loader chain and its holder. Scripts name a type
// by the name it is registered under in the type registry; a module's exports and the script
// entry object cross as the script values they are.

#include <string>

#include "framework/script/ijs_engine.h"
#include "framework/script/iscript_loader.h"
#include "framework/script/javascript_loader.h"
#include "framework/script/js_engine.h"
#include "framework/script/js_engine_holder.h"
#include "platform/engine/errors.h"
#include "platform/engine/type_registry.h"
#include "platform/script/binding.h"

namespace {

std::type_index RegisteredType(const std::string& name) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find(name);
    if (info == nullptr) {
        throw engine::ArgumentError("JsEngine: no type is registered as \"" + name + "\"");
    }
    return info->Type();
}

} // namespace

NIB_SCRIPT_BINDINGS(RegisterJsEngineBindings) {
    using namespace MirelFramework;
    using Js::IScriptLoader;
    using Js::JavaScriptLoader;
    script::Class<IScriptLoader>("MirelFramework.Js.IScriptLoader")
        .Method("Contains", &IScriptLoader::Contains)
        .Method("GetDebugPath", &IScriptLoader::GetDebugPath)
        .Method("ReadFile", &IScriptLoader::ReadFile);
    script::Class<JavaScriptLoader>("MirelFramework.Js.JavaScriptLoader")
        .Property("loaders", [](JavaScriptLoader& loader) { return loader.loaders(); })
        .Method("AddLoader", &JavaScriptLoader::AddLoader)
        .Method("FileExists", &JavaScriptLoader::FileExists)
        // The text alone: the debug path is the runtime's business. Empty when no loader has it.
        .Method("ReadFile", [](JavaScriptLoader& loader, const std::string& filepath) {
            std::string debugpath;
            return loader.ReadFile(filepath, debugpath).value_or(std::string());
        });

    script::Class<IJsEngine>("MirelFramework.IJsEngine")
        .Base<IMirelModule>()
        .Property("Loader", &IJsEngine::Loader)
        .Property("IsInitialized", &IJsEngine::IsInitialized)
        .Property("DebugPort", &IJsEngine::DebugPort, &IJsEngine::SetDebugPort)
        .Property("IsWaitDebugger", &IJsEngine::IsWaitDebugger, &IJsEngine::SetIsWaitDebugger)
        .Method("Eval",
                [](IJsEngine& e, const std::string& chunk, const std::string& name) { e.Eval(chunk, name); })
        .Method("InitEnv", &IJsEngine::InitEnv)
        .Method("PurgeEnv", &IJsEngine::PurgeEnv)
        .Method("RequestMinorGC", &IJsEngine::RequestMinorGC)
        .Method("RequestFullGC", &IJsEngine::RequestFullGC)
        .Method("IdleNotificationDeadline", &IJsEngine::IdleNotificationDeadline)
        // Runs the module's main with the context a script passes (the application context) and
        // returns what main returns; null when the module or its main is missing or main threw.
        .Method("ExecuteModule",
                [](IJsEngine& e, const std::string& moduleName, script::Object context) {
                    const auto main =
                        e.LoadModule<script::Function<script::Object(script::Object)>>(moduleName, "main");
                    return main ? main(context) : script::Object();
                })
        // The module's export "main" (entry is not consulted).
        .Method(
            "LoadModule",
            [](IJsEngine& e, const std::string& moduleName, const std::string& entry) {
                return e.LoadModule<script::Object>(moduleName, entry);
            },
            script::Defaults(std::string("main")));
    script::Class<JsEngine>("MirelFramework.JsEngine")
        .Base<MirelBaseModule>()
        .Base<IJsEngine>()
        .Property("ObjectPoolCheckStep", &JsEngine::ObjectPoolCheckStep, &JsEngine::SetObjectPoolCheckStep)
        .StaticMethod("TypeName",
                      [](const std::string& type) { return JsEngine::TypeName(RegisteredType(type)); })
        .StaticMethod("IsGenericType",
                      [](const std::string& type) { return JsEngine::IsGenericType(RegisteredType(type)); });
    script::Class<JsEngineHolder>("MirelFramework.JsEngineHolder")
        .Property("JsEngine", &JsEngineHolder::JsEngine);
}
