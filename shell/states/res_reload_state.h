#pragma once
// ResReloadState: drops every loaded asset (softly: assets in use stay until released) and the
// loaded language table, so that what the scripts load next comes from the installed content, then
// moves to StartJS. Main thread only.

#include "shell/load/base_game_load_state.h"

namespace NibGame {

class ResReloadState : public BaseGameLoadState {
protected:
    void OnEnter() override;
};

} // namespace NibGame
