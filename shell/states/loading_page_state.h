#pragma once
// LoadingPageState: the load state that lays out the start scene's canvas for the screen, shows the
// loading-page view with its progress area, destroys the splash picture and moves to Privacy, all
// within its entry. Main thread only.

#include "shell/load/base_game_load_state.h"

namespace NibGame {

class LoadingPageState : public BaseGameLoadState {
protected:
    // Load step 10, canvas layout, the view under the loader's canvas, its progress area shown,
    // the splash destroyed, then Privacy.
    void OnEnter() override;
    // Reports the content's load step "loading page opened".
    void OnExit() override;
};

} // namespace NibGame
