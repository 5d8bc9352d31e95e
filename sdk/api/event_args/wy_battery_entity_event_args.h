/*
 * Carries a battery change; BatteryLevel and BatteryState are texts, so code that compares the
 * level as a number has to convert it first.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// The battery state changed.
struct WyBatteryEntityEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string BatteryLevel;
    bool IsBatteryLowPowerMode = false;
    std::string BatteryState;
};
NIB_RECORD(WyBatteryEntityEventArgs, States, BatteryLevel, IsBatteryLowPowerMode, BatteryState)

} // namespace WySdk::Api
