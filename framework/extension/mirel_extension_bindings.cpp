// Script access to the non-generic MirelExtension helpers that scripts can call with script values.
// Dates cross as script Dates; types cross as the names they are registered under in the type
// registry.

#include <js/Date.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/extension/mirel_extension.h"
#include "framework/host/mirel_env.h"
#include "framework/script/vector_values.h"
#include "framework/util/assembly_util.h"
#include "platform/engine/errors.h"
#include "platform/engine/type_registry.h"
#include "platform/script/binding.h"
#include "platform/ui/rect_transform.h"

namespace {

using MirelFramework::MirelExtension;

constexpr double kDateRange = 8.64e15; // the milliseconds a script Date can hold, either side of 1970

// A script Date arrives as its milliseconds since 1970 (UTC); its whole seconds, cut toward zero.
std::int64_t ScriptDateToTimeStamp(double milliseconds) {
    // The test is written as a negated <= so that NaN, the time value of an invalid script Date,
    // fails it too. It also keeps the cast below in range, since converting a double that does not
    // fit std::int64_t is undefined.
    if (!(std::abs(milliseconds) <= kDateRange)) {
        throw engine::ArgumentError("MirelExtension.ToTimeStamp: the date is not valid");
    }
    // The cast drops any fraction of a millisecond and the integer division cuts toward zero as
    // well: 1999 gives 1 and -1500 gives -1, not -2.
    return static_cast<std::int64_t>(milliseconds) / 1000;
}

// An instant handed to scripts as a Date (which shows it in local time).
struct ScriptDate {
    // Milliseconds since 1970 (UTC). The struct gives dates a type of their own, so that the
    // Convert specialization below makes a Date of them rather than a plain number.
    double milliseconds = 0;
};

ScriptDate DateOfTimeStamp(std::int64_t seconds) {
    // Multiplied as double because the product could overflow std::int64_t for large inputs. The
    // largest seconds value that passes the check is 8.64e12, in either direction.
    const double milliseconds = static_cast<double>(seconds) * 1000.0;
    if (!(std::abs(milliseconds) <= kDateRange)) {
        throw engine::ArgumentError("MirelExtension.ToDateTime: " + std::to_string(seconds) +
                                    " seconds lie outside the range of a date");
    }
    return {milliseconds};
}

// Turns an unknown name into an ArgumentError that quotes it, so the callers below can use the
// result without a null check.
const engine::TypeInfo& RegisteredType(const std::string& name) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find(name);
    if (info == nullptr) {
        throw engine::ArgumentError("MirelExtension: no type is registered as \"" + name + "\"");
    }
    return *info;
}

// Keeps the order and any repeats of names. One unknown name throws, so no partial list is ever
// returned.
MirelExtension::Types RegisteredTypes(const std::vector<std::string>& names) {
    MirelExtension::Types types;
    for (const std::string& name : names) {
        types.push_back(&RegisteredType(name));
    }
    return types;
}

// Like RegisteredTypes, but yields the type indexes that GetAllExtendsOf compares its exceptions
// with; a misspelled exception therefore throws instead of being ignored.
std::vector<std::type_index> TypeIndexes(const std::vector<std::string>& names) {
    std::vector<std::type_index> indexes;
    for (const std::string& name : names) {
        indexes.push_back(RegisteredType(name).Type());
    }
    return indexes;
}

// The way back to scripts: type records do not cross, only their names, in the order of the scan.
std::vector<std::string> Names(const MirelExtension::Types& types) {
    std::vector<std::string> names;
    names.reserve(types.size());
    for (const engine::TypeInfo* info : types) {
        names.push_back(info->Name());
    }
    return names;
}

} // namespace

namespace script {

// Covers only the direction to scripts. Dates coming from scripts are taken as a double of
// milliseconds by ToTimeStamp and need no conversion here.
template <> struct Convert<ScriptDate> {
    static bool ToJs(JSContext* cx, const ScriptDate& v, JS::MutableHandleValue out) {
        // NewDateObject accepts only a clipped time. TimeClip would turn an out-of-range value
        // into NaN, an invalid Date, but DateOfTimeStamp has already thrown for those.
        JSObject* date = JS::NewDateObject(cx, JS::TimeClip(v.milliseconds));
        if (date == nullptr) {
            return false;
        }
        out.setObject(*date);
        return true;
    }
};

} // namespace script

NIB_SCRIPT_BINDINGS(RegisterMirelExtensionBindings) {
    using engine::SceneObject;
    using engine::ui::RectTransform;
    // Names registered twice are overloads: GetAllTypes differs in argument count, GetAllExtendsOf
    // in whether the first argument is one type name or a list of them. The lambdas adapt script
    // values to the C++ signatures and deal with null objects before a reference is formed.
    script::Class<MirelExtension>("MirelFramework.MirelExtension")
        .StaticMethod("GetAllTypes", [] { return Names(MirelExtension::GetAllTypes()); })
        .StaticMethod("GetAllTypes",
                      [](const std::vector<std::string>& assemblyNames) {
                          std::vector<MirelFramework::Assembly> units;
                          for (const std::string& name : assemblyNames) {
                              // Units are scanned in the order named, and GetAllTypes joins their
                              // lists without removing duplicates, so a unit named twice
                              // contributes its types twice.
                              units.push_back(MirelFramework::AssemblyUtil::GetAssembly(name));
                          }
                          return Names(MirelExtension::GetAllTypes(units));
                      })
        .StaticMethod(
            "GetAllExtendsOf",
            [](const std::string& type, const std::vector<std::string>& excepts) {
                // The names are resolved before the scan, so an unknown type or exception throws
                // without any result.
                return Names(
                    MirelExtension::GetAllExtendsOf(RegisteredType(type).Type(), TypeIndexes(excepts)));
            },
            script::Defaults(std::vector<std::string>()))
        .StaticMethod(
            "GetAllExtendsOf",
            [](const std::vector<std::string>& types, const std::string& type,
               const std::vector<std::string>& excepts) {
                // Here the given list replaces the full set of registered types. A name repeated
                // in it appears once in the result, as GetAllExtendsOf drops duplicates.
                return Names(MirelExtension::GetAllExtendsOf(
                    RegisteredTypes(types), RegisteredType(type).Type(), TypeIndexes(excepts)));
            },
            script::Defaults(std::vector<std::string>()))
        .StaticMethod("Dump", [](const script::Bytes& bytes) { return MirelExtension::Dump(bytes); })
        .StaticMethod("ToTimeStamp", [](double milliseconds) { return ScriptDateToTimeStamp(milliseconds); })
        .StaticMethod("ToDateTime", [](std::int64_t seconds) { return DateOfTimeStamp(seconds); })
        .StaticMethod("SetLayer",
                      [](SceneObject* obj, int layer) {
                          // The helper takes a reference, so a null object is skipped silently.
                          // DestroySceneObject below passes its pointer straight on, because that
                          // helper accepts null.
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
                          // A null object is treated like one without an EnvOwner: the default
                          // name comes back.
                          return obj ? MirelExtension::GetOwnerEnvName(*obj, dft) : dft;
                      })
        .StaticMethod("GetOwnerEnv",
                      [](SceneObject* obj, const std::string& dft) {
                          // Unlike GetOwnerEnvName, a null object does not fall back to dft: the
                          // result is null even when a host is registered under that name.
                          return obj ? MirelExtension::GetOwnerEnv(*obj, dft) : nullptr;
                      })
        .StaticMethod(
            "GetMirelKey",
            [](SceneObject* obj) { return obj ? MirelExtension::GetMirelKey(*obj) : std::string(); })
        .StaticMethod("ForceRebuildLayout",
                      [](RectTransform* rect) {
                          if (rect != nullptr) {
                              MirelExtension::ForceRebuildLayout(*rect);
                          }
                      })
        .StaticMethod("WorldCorners",
                      [](RectTransform* rect) {
                          std::vector<glm::vec3> corners;
                          // A null rectangle leaves the list empty, so a script must check the
                          // length before it indexes the four corners.
                          if (rect != nullptr) {
                              const auto found = MirelExtension::WorldCorners(*rect);
                              // Copies the fixed array into a vector in the same order, starting
                              // at the bottom left.
                              corners.assign(found.begin(), found.end());
                          }
                          return corners;
                      })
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
            // The view carries the string's full length, so text that begins with a NUL character
            // counts as non-empty; the const char* overload would call it empty.
            return MirelExtension::IsNullOrEmpty(std::string_view(t));
        });
}
