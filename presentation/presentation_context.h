#pragma once
// The parts of the current application context that the presentation kit reaches on its own:
// its camera module (read by NibGame::UIUtil::Init) and its action-manager holder (which the
// action registry attaches to). The application context sets both when it builds its modules;
// tests set them directly. Main thread only.

namespace MirelFramework {

class ICameraManager;
class IActionManagerHolder;

// Where the presentation kit finds the current application context's modules.
class PresentationContext {
public:
    // The current context's camera module, or null while there is none.
    static ICameraManager* CameraMng();
    static void SetCameraMng(ICameraManager* cameraMng);
    // The current context's action-manager holder, or null while there is none.
    static IActionManagerHolder* ActionManagerHolder();
    static void SetActionManagerHolder(IActionManagerHolder* holder);
};

} // namespace MirelFramework
