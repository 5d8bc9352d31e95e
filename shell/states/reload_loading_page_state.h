#pragma once
// ReloadLoadingPageState: the first state of the reload road. It lays out the loader's canvas for
// the screen and shows a new loading-page view under it (no load step, progress area hidden, the
// splash left alone), then moves to ReloadManifest. Main thread only.

#include "shell/load/base_game_load_state.h"

namespace NibGame {

class ReloadLoadingPageState : public BaseGameLoadState {
protected:
    void OnEnter() override;
    void OnExit() override {}
};

} // namespace NibGame
