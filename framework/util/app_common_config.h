#pragma once
// Application and device facts for the scripts. Main thread only.

#include <cstdint>
#include <string>

#include "platform/engine/application.h"

namespace MirelFramework {

// Static read-only application facts for the scripts.
class AppCommonConfig {
public:
    // The engine's code of each platform, as the scripts compare them.
    static constexpr std::int32_t kPlatformIPhonePlayer = 8;
    static constexpr std::int32_t kPlatformAndroid = 11;
    static constexpr std::int32_t kPlatformLinuxPlayer = 13;
    static constexpr std::int32_t kPlatformWebGL = 17;

    // The application's version text (the store version name).
    static const std::string& Version();
    // The store build number as decimal text.
    static std::string BuildNumber();
    // The engine's code of the running platform; the desktop runtime reports the Linux player.
    static std::int32_t Platform();
    // The engine's unique device identifier.
    static std::string GetUniqueDeviceIdentifier();
    // False in a device build.
    static bool IsInEditor();
    // Internet reachability: 0 not reachable, 1 carrier data network, 2 local-area network.
    static std::int32_t NetworkType();
    // NetworkType() is not 0.
    static bool IsNetworkReachable();

    // The code of a platform (see the constants above).
    static std::int32_t PlatformCode(engine::RuntimePlatform platform);
    // The number of a reachability (see NetworkType).
    static std::int32_t NetworkTypeOf(engine::NetworkReachability reachability);
};

} // namespace MirelFramework
