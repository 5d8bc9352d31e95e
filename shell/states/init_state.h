#pragma once
// InitState: the first load state. It sets up the platform SDK bridge, makes sure the close-button
// picture is in the persistent-data folder, starts the early update check when consent is on
// record, then waits for the resource module's initialisation; once that has ended it sets up
// localisation and the preferred language and moves to LoadingPage. Main thread only.
//
// The node must be owned by its machine through std::shared_ptr: the resource module's callback
// holds it weakly, so a machine dropped before the callback runs is left alone.

#include <filesystem>
#include <memory>
#include <string_view>

#include "shell/load/base_game_load_state.h"

namespace MirelFramework {
class IMirelStopwatch;
}

namespace NibGame {

class InitState : public BaseGameLoadState, public std::enable_shared_from_this<InitState> {
public:
    // The file name of the close-button picture in the persistent-data folder.
    static constexpr std::string_view CloseButtonFileName = "btn_close.png";
    // The engine resource the picture is made from (a texture in the ".tex" form).
    static constexpr std::string_view CloseButtonResource = "btn_close";

    // The close-button picture's path in the persistent-data folder.
    static std::filesystem::path CloseButtonFilePath();
    // Writes the engine resource "btn_close" as PNG to CloseButtonFilePath() unless a file is
    // there already (or inside the authoring editor). A missing or damaged resource or a failed
    // write is a warning; start-up goes on. True when the file exists afterwards.
    static bool EnsureCloseButtonFile();

protected:
    // SDK set-up, close button, load step 5, the early update check, then waits for the resource
    // module (moving on within the call when it is ready).
    void OnEnter() override;
    void OnExit() override;

private:
    // The resource module has initialised: localisation, language, then LoadingPage.
    void OnResInitialized();

    std::shared_ptr<MirelFramework::IMirelStopwatch> stopwatch_;
    // Entered and waiting for the resource module.
    bool waiting_ = false;
};

} // namespace NibGame
