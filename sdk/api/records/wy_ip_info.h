/*
 * Plain data holder for the place and network provider found for an IP address.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// The location of the device's IP address.
struct WyIpInfo {
    // Country, province and city each have a code and an EN form beside the main text; isp has
    // only a code.
    std::string country;
    std::string countryCode;
    std::string countryEN;
    std::string province;
    std::string provinceCode;
    std::string provinceEN;
    std::string city;
    std::string cityCode;
    std::string cityEN;
    std::string isp;
    std::string ispCode;
    std::string longitude;
    std::string latitude;
    std::string routes;
};
NIB_RECORD(WyIpInfo, country, countryCode, countryEN, province, provinceCode, provinceEN, city, cityCode,
           cityEN, isp, ispCode, longitude, latitude, routes)

} // namespace WySdk::Api
