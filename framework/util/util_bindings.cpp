// Script access to the small utilities: application facts, the 32-flag set and colour conversions.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/script/color_values.h"
#include "framework/util/app_common_config.h"
#include "framework/util/bit_mask32.h"
#include "framework/util/color_util.h"
#include "platform/script/binding.h"

// Each registration pairs a quoted name, which is what scripts look up, with a native function.
// Changing a quoted name breaks scripts that use it; renaming a native function only needs the
// expression beside it updated.
NIB_SCRIPT_BINDINGS(RegisterUtilBindings) {
    using namespace MirelFramework;
    // Everything here is static, so scripts need no instance and no constructor or factory is
    // registered.
    script::Class<AppCommonConfig>("MirelFramework.AppCommonConfig")
        .StaticProperty("Version", [] { return AppCommonConfig::Version(); })
        .StaticProperty("BuildNumber", &AppCommonConfig::BuildNumber)
        .StaticProperty("Platform", &AppCommonConfig::Platform)
        .StaticMethod("GetUniqueDeviceIdentifier", &AppCommonConfig::GetUniqueDeviceIdentifier)
        .StaticProperty("IsInEditor", &AppCommonConfig::IsInEditor)
        .StaticProperty("NetworkType", &AppCommonConfig::NetworkType)
        .StaticProperty("IsNetworkReachable", &AppCommonConfig::IsNetworkReachable);

    // The two factories give an empty mask or one built from an int32. With only the top bit set,
    // an int32 mask reads as -2147483648, so scripts must expect negative numbers.
    script::Class<BitMask32>("MirelFramework.BitMask32")
        .Factory([] { return std::make_shared<BitMask32>(); })
        .Factory([](std::int32_t mask) { return std::make_shared<BitMask32>(mask); })
        .Method("Set", &BitMask32::Set)
        .Method("UnSet", &BitMask32::UnSet)
        .Method("Reverse", &BitMask32::Reverse)
        .Method("IsSet", &BitMask32::IsSet)
        .Method("Inverse", &BitMask32::Inverse)
        // The mask as its int32, as the native conversion gives it: scripts compute with it.
        .Method("valueOf", [](BitMask32& m) { return static_cast<std::int32_t>(m); });

    // HexToColor is registered twice, and each lambda's parameter type picks the number or the
    // string form; a bare function address could not choose between overloads. ColorToHex and
    // ColorToHexString are bound by address, so overloading either would need the same lambdas.
    script::Class<ColorUtil>("MirelFramework.ColorUtil")
        .StaticMethod("HexToColor", [](std::uint32_t hexVal) { return ColorUtil::HexToColor(hexVal); })
        .StaticMethod("HexToColor", [](const std::string& hexStr) { return ColorUtil::HexToColor(hexStr); })
        .StaticMethod("HTMLColorToColor",
                      [](const std::string& htmlColor) { return ColorUtil::HTMLColorToColor(htmlColor); })
        .StaticMethod("ColorToHex", &ColorUtil::ColorToHex)
        .StaticMethod("ColorToHexString", &ColorUtil::ColorToHexString);
}
