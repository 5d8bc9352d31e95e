// Script access to the non-generic MirelExtension helpers that scripts can call with script values.

#include <cmath>
#include <cstdint>

#include "framework/extension/mirel_extension.h"
#include "framework/host/mirel_env.h"
#include "platform/engine/errors.h"
#include "platform/script/binding.h"

namespace {

// A script Date arrives as its milliseconds since 1970 (UTC); its whole seconds, cut toward zero.
std::int64_t ScriptDateToTimeStamp(double milliseconds) {
    constexpr double kDateRange = 8.64e15; // the milliseconds a script Date can hold, either side of 1970
    if (!(std::abs(milliseconds) <= kDateRange)) {
        throw engine::ArgumentError("MirelExtension.ToTimeStamp: the date is not valid");
    }
    return static_cast<std::int64_t>(milliseconds) / 1000;
}

} // namespace

NIB_SCRIPT_BINDINGS(RegisterMirelExtensionBindings) {
    using engine::SceneObject;
    using MirelFramework::MirelExtension;
    script::Class<MirelExtension>("MirelFramework.MirelExtension")
        .StaticMethod("Dump", [](const script::Bytes& bytes) { return MirelExtension::Dump(bytes); })
        .StaticMethod("ToTimeStamp", [](double milliseconds) { return ScriptDateToTimeStamp(milliseconds); })
        .StaticMethod("SetLayer",
                      [](SceneObject* obj, int layer) {
                          if (obj != nullptr) {
                              MirelExtension::SetLayer(*obj, layer);
                          }
                      })
        .StaticMethod("DestroySceneObject", [](SceneObject* obj) { MirelExtension::DestroySceneObject(obj); })
        .StaticMethod("DontDestroy",
                      [](SceneObject* obj) {
                          if (obj != nullptr) {
                              MirelExtension::DontDestroy(*obj);
                          }
                      })
        .StaticMethod("GetOwnerEnvName",
                      [](SceneObject* obj, const std::string& dft) {
                          return obj ? MirelExtension::GetOwnerEnvName(*obj, dft) : dft;
                      })
        .StaticMethod("GetOwnerEnv",
                      [](SceneObject* obj, const std::string& dft) {
                          return obj ? MirelExtension::GetOwnerEnv(*obj, dft) : nullptr;
                      })
        .StaticMethod(
            "GetMirelKey",
            [](SceneObject* obj) { return obj ? MirelExtension::GetMirelKey(*obj) : std::string(); })
        .StaticMethod("UnCapitalize", [](const std::string& t) { return MirelExtension::UnCapitalize(t); })
        .StaticMethod("Capitalize", [](const std::string& t) { return MirelExtension::Capitalize(t); })
        .StaticMethod("RemoveFirstChar",
                      [](const std::string& t) { return MirelExtension::RemoveFirstChar(t); })
        .StaticMethod("RemoveLastChar",
                      [](const std::string& t) { return MirelExtension::RemoveLastChar(t); })
        .StaticMethod("RemoveExtension",
                      [](const std::string& t) { return MirelExtension::RemoveExtension(t); })
        .StaticMethod(
            "SplitRemoveEmpty",
            [](const std::string& t, const std::string& s) { return MirelExtension::SplitRemoveEmpty(t, s); })
        .StaticMethod("DirectoryPathOfFile",
                      [](const std::string& p) { return MirelExtension::DirectoryPathOfFile(p); })
        .StaticMethod("IsNullOrEmpty", [](const std::string& t) {
            return MirelExtension::IsNullOrEmpty(std::string_view(t));
        });
}
