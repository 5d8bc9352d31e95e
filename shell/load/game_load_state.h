#pragma once
// GameLoadState: the states of the load state machine, numbered as the loader and the scripts see them.

#include "platform/engine/enum_names.h"

namespace NibGame {

enum class GameLoadState {
    Init = 0,
    LoadingPage = 1,
    ReloadLoadingPage = 2,
    ReloadManifest = 3,
    Privacy = 4,
    CheckUpdate = 5,
    Updating = 6,
    ResReload = 7,
    StartJS = 8,
};
NIB_ENUM_NAMES(GameLoadState, Init, LoadingPage, ReloadLoadingPage, ReloadManifest, Privacy, CheckUpdate,
               Updating, ResReload, StartJS)

} // namespace NibGame
