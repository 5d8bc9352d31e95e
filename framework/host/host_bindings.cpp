// Script access to the module host: the module contract, MirelBaseModule and MirelKey's key. Every
// module interface names IMirelModule as its base, every module class MirelBaseModule.

#include "framework/host/imirel_module.h"
#include "framework/host/mirel_base_module.h"
#include "framework/host/mirel_components.h"
#include "framework/host/mirel_env.h"
#include "platform/script/binding.h"

NIB_SCRIPT_BINDINGS(RegisterHostBindings) {
    using namespace MirelFramework;
    script::Class<MirelEnv>("MirelFramework.MirelEnv")
        .Property("EnvName", [](MirelEnv& e) { return e.EnvName(); })
        .Property("IsInitialized", &MirelEnv::IsInitialized);
    script::Class<IMirelModule>("MirelFramework.IMirelModule")
        .Method("Load", &IMirelModule::Load)
        .Method("Shutdown", &IMirelModule::Shutdown)
        .Method("OnInitialize", &IMirelModule::OnInitialize)
        .Method("Update", &IMirelModule::Update)
        .Property("ModuleName", &IMirelModule::ModuleName)
        .Property("Env", &IMirelModule::Env)
        .Property("SceneOwner", &IMirelModule::SceneOwner)
        .Property("AutoLoad", &IMirelModule::AutoLoad);
    script::Class<MirelBaseModule>("MirelFramework.MirelBaseModule")
        .Base<IMirelModule>()
        .Property("IsLoaded", &MirelBaseModule::IsLoaded);
    script::Class<MirelKey>("MirelFramework.MirelKey").Field("key", &MirelKey::key);
}
