#pragma once

#include <functional>

#include "platform/engine/component.h"

namespace WySdk::Windows {

// Runs actions on the engine's main thread: at once when handed over there, otherwise queued and run
// in the helper's next frame, in queue order. One helper serves the process; it survives scene loads.
class MainThreadHelper : public engine::Component {
public:
    // The live helper; found among the loaded objects or made on its own object "MainThreadHelper" on
    // first use. Read it first on the main thread.
    static MainThreadHelper& Instance();

    // Whether the calling thread is the engine's main thread.
    static bool IsMainThread();

    // Runs action now on the main thread, else queues it for the next frame. Throws
    // engine::ArgumentError naming "action" when it is empty.
    void ExecuteOnMainThread(std::function<void()> action);

protected:
    void Awake() override;
    // Runs the queued actions; a failing action is logged and ends the pass, the rest wait a frame.
    void Update() override;
};

} // namespace WySdk::Windows
