#pragma once

#include <cstdint>

#include "platform/engine/enum_names.h"

namespace WySdk::Api {

// Analytics networks of the native SDK.
enum class WYTrackerNetworkName : std::int32_t { applog = 0, appsflyer = 1, adjust = 2, firebase = 3 };
NIB_ENUM_NAMES(WYTrackerNetworkName, applog, appsflyer, adjust, firebase)

} // namespace WySdk::Api
