#pragma once

#include <cstdint>

#include "platform/engine/enum_names.h"

namespace WySdk::Api {

// What happened to an advert (OnUnKnow spelled so).
enum class AdResultEventEnum : std::int32_t {
    OnLoad = 0,
    OnShow = 1,
    OnClose = 2,
    OnReward = 3,
    OnClick = 4,
    OnUnKnow = 5
};
NIB_ENUM_NAMES(AdResultEventEnum, OnLoad, OnShow, OnClose, OnReward, OnClick, OnUnKnow)

} // namespace WySdk::Api
