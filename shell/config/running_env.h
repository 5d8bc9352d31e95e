#pragma once
// The server environments a build can talk to.

#include <cstdint>

#include "platform/engine/enum_names.h"

namespace NibGame {

// Server environment of a build; the numbers are what the build settings carry.
enum class RunningEnv : std::int32_t {
    QA = 0,
    HDSJ = 1,
    KLLY = 2,
    MHXK = 3,
    FSNC = 4,
    BBHS = 5,
    TGSJ = 6,
    PPYS = 7,
    XYJG = 8,
    STAGING = 50,
    FACEBOOK = 51,
    LQA = 52,
    PROD = 100,
    DEV1 = 200,
    DEV2 = 201,
    DEV3 = 202,
};
NIB_ENUM_NAMES(RunningEnv, QA, HDSJ, KLLY, MHXK, FSNC, BBHS, TGSJ, PPYS, XYJG, STAGING, FACEBOOK, LQA, PROD,
               DEV1, DEV2, DEV3)

} // namespace NibGame
