/*
 * Plain data holder that ShowCommunity passes to the client unchanged.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// The player's facts for the community page (ShowCommunity).
struct WyCommunityInfo {
    std::string userId;
    std::string userName;
    // Amounts such as gold, silver and vip are texts, so numbers must be formatted before they are
    // stored.
    std::string gold;
    std::string silver;
    std::string roleavatar;
    std::string roleid;
    std::string rolesid;
    std::string vip;
    std::string ext;
    std::string uver;
    std::string poor_network_tips;
    std::string sure_tips;
    std::string url;
    std::string load_failed_tips;
    // The three use flags start as true, so a caller has to switch off what it does not want.
    bool useCommunity = true;
    bool useCustomerService = true;
    bool useRaiders = true;
    std::string first;
    std::int32_t padding = 0;
    std::int64_t registrationTimestamp = 0;
};
NIB_RECORD(WyCommunityInfo, userId, userName, gold, silver, roleavatar, roleid, rolesid, vip, ext, uver,
           poor_network_tips, sure_tips, url, load_failed_tips, useCommunity, useCustomerService, useRaiders,
           first, padding, registrationTimestamp)

} // namespace WySdk::Api
