#pragma once

#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// The ability a local notification opens.
struct WyWantParams {
    WyWantParams(std::string bundleName, std::string abilityName)
        : bundleName(std::move(bundleName)), abilityName(std::move(abilityName)) {}

    std::string bundleName;
    std::string abilityName;
};
NIB_RECORD(WyWantParams, bundleName, abilityName)

} // namespace WySdk::Api
