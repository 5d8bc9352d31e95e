#pragma once

#include <cstdint>

namespace WySdk::Api {

// Notification slot types of the HarmonyOS notification service.
struct WySlotType {
    static constexpr std::int32_t UNKNOWN_TYPE = 0;
    static constexpr std::int32_t SOCIAL_COMMUNICATION = 1;
    static constexpr std::int32_t SERVICE_INFORMATION = 2;
    static constexpr std::int32_t CONTENT_INFORMATION = 3;
    static constexpr std::int32_t LIVE_VIEW = 4;
    static constexpr std::int32_t CUSTOMER_SERVICE = 5;
    static constexpr std::int32_t OTHER_TYPES = 65535;
};

} // namespace WySdk::Api
