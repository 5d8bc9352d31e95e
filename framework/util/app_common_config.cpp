/*
 * Answers the scripts' questions about application, device and network by asking the engine on
 * each call, so no value is kept here. Platform and reachability pass through PlatformCode and
 * NetworkTypeOf, which turn engine enums into the plain integers that scripts compare.
 */
#include "framework/util/app_common_config.h"

#include "framework/util/build_number_fetcher.h"
#include "platform/engine/device.h"

namespace MirelFramework {

const std::string& AppCommonConfig::Version() {
    return engine::Application::Version();
}

std::string AppCommonConfig::BuildNumber() {
    return Toolkit::BuildNumberFetcher::getBuildNumber();
}

std::int32_t AppCommonConfig::Platform() {
    return PlatformCode(engine::Application::Platform());
}

std::string AppCommonConfig::GetUniqueDeviceIdentifier() {
    return engine::Device::UniqueIdentifier();
}

bool AppCommonConfig::IsInEditor() {
    return engine::Application::IsEditor();
}

std::int32_t AppCommonConfig::NetworkType() {
    return NetworkTypeOf(engine::Application::InternetReachability());
}

bool AppCommonConfig::IsNetworkReachable() {
    return NetworkType() != 0;
}

std::int32_t AppCommonConfig::PlatformCode(engine::RuntimePlatform platform) {
    // Desktop leaves the switch and shares the last return with any value outside the cases, so an
    // unlisted platform also reads as 13.
    switch (platform) {
    case engine::RuntimePlatform::Android:
        return kPlatformAndroid;
    case engine::RuntimePlatform::IPhonePlayer:
        return kPlatformIPhonePlayer;
    case engine::RuntimePlatform::WebGL:
        return kPlatformWebGL;
    case engine::RuntimePlatform::Desktop:
        break;
    }
    return kPlatformLinuxPlayer;
}

std::int32_t AppCommonConfig::NetworkTypeOf(engine::NetworkReachability reachability) {
    // NotReachable and any unlisted value end at 0, which IsNetworkReachable reports as false;
    // carrier data gives 1 and counts as reachable.
    switch (reachability) {
    case engine::NetworkReachability::NotReachable:
        break;
    case engine::NetworkReachability::ViaCarrierDataNetwork:
        return 1;
    case engine::NetworkReachability::ViaLocalAreaNetwork:
        return 2;
    }
    return 0;
}

} // namespace MirelFramework
