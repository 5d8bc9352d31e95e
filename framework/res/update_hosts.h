#pragma once
// The content hosts the resource module downloads patches from. The build settings may name them
// (key "updateHosts"); each host they leave out keeps the default below.

#include <string>

#include "platform/engine/record.h"

namespace MirelFramework::YooAssetSupport {

// Production main and fallback host, and the one host of every other environment.
struct UpdateHosts {
    std::string productionMain = "https://res.nib-game.invalid";
    std::string productionFallback = "https://res-backup.nib-game.invalid";
    std::string nonProduction = "https://res-test.nib-game.invalid";
};
NIB_RECORD(UpdateHosts, productionMain, productionFallback, nonProduction)

} // namespace MirelFramework::YooAssetSupport
