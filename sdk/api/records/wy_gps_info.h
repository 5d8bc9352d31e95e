/*
 * Plain data holder for a position and its address parts, all kept as text.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// A device location with its address.
struct WyGpsInfo {
    std::string country;
    std::string countryCode;
    std::string province;
    std::string city;
    // Longitude comes before latitude; both are texts, so swapped values still compile.
    std::string longitude;
    std::string latitude;
    std::string address;
};
NIB_RECORD(WyGpsInfo, country, countryCode, province, city, longitude, latitude, address)

} // namespace WySdk::Api
