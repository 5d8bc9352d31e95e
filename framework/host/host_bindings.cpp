// Script access to the module host: the members of MirelBaseModule and MirelKey's key.

#include "framework/host/mirel_base_module.h"
#include "framework/host/mirel_components.h"
#include "framework/host/mirel_env.h"
#include "platform/script/binding.h"

NIB_SCRIPT_BINDINGS(RegisterHostBindings) {
    using namespace MirelFramework;
    script::Class<MirelEnv>("MirelFramework.MirelEnv")
        .Property("EnvName", [](MirelEnv& e) { return e.EnvName(); })
        .Property("IsInitialized", &MirelEnv::IsInitialized);
    script::Class<MirelBaseModule>("MirelFramework.MirelBaseModule")
        .Method("Load", [](MirelBaseModule& m) { m.Load(); })
        .Method("Shutdown", [](MirelBaseModule& m) { m.Shutdown(); })
        .Method("OnInitialize", [](MirelBaseModule& m, MirelEnv* env) { m.OnInitialize(env); })
        .Method("Update", [](MirelBaseModule& m, float dt) { m.Update(dt); })
        .Property("ModuleName", [](MirelBaseModule& m) { return m.ModuleName(); })
        .Property("Env", [](MirelBaseModule& m) { return m.Env(); })
        .Property("SceneOwner", [](MirelBaseModule& m) { return m.SceneOwner(); })
        .Property("IsLoaded", &MirelBaseModule::IsLoaded)
        .Property("AutoLoad", [](MirelBaseModule& m) { return m.AutoLoad(); });
    script::Class<MirelKey>("MirelFramework.MirelKey").Field("key", &MirelKey::key);
}
