/*
 * Numbers the advert kinds; Unknown is the value AdEventArgs falls back to when a type text cannot
 * be read.
 */
#pragma once

#include <cstdint>

#include "platform/engine/enum_names.h"

namespace WySdk::Api {

// Kinds of advert.
enum class AdTypeEnum : std::int32_t { RewardedVideo = 0, Interstitial = 1, Unknown = 2 };
NIB_ENUM_NAMES(AdTypeEnum, RewardedVideo, Interstitial, Unknown)

} // namespace WySdk::Api
