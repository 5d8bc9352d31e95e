/*
 * Holds the role facts of a player as texts, together with the numbered occasions for reporting
 * them.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// The player's role facts (SubmitRoleData).
struct WySubmitUserInfo {
    // Occasions of a role report; 6 is unassigned.
    enum class SubmitType : std::int32_t {
        enterServer = 0,
        levelUp = 1,
        createRole = 2,
        exitServer = 3,
        bindUser = 4,
        tutorialFinish = 5,
        // The gap makes position and value differ: this is the seventh name, at index 6, but its
        // value is 7. Do not use a list index as the value.
        realNameFinish = 7
    };

    std::string userID;
    std::string userName;
    std::string level;
    std::string gameZoneId;
    std::string gameServerId;
    std::string gameZoneName;
    // A text, so a SubmitType must be converted before it is stored.
    std::string type;
    std::string roleCTime;
};
NIB_RECORD(WySubmitUserInfo, userID, userName, level, gameZoneId, gameServerId, gameZoneName, type, roleCTime)
NIB_ENUM_NAMES(WySubmitUserInfo::SubmitType, enterServer, levelUp, createRole, exitServer, bindUser,
               tutorialFinish, realNameFinish)

} // namespace WySdk::Api
