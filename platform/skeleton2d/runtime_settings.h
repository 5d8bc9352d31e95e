#pragma once
// A stand-in of the skeletal 2D animation runtime's process-wide switches.

#include "platform/engine/process_state.h"

namespace skeleton2d {

class RuntimeSettings {
public:
    // Update skeletons on worker threads (false at start).
    static bool MultiThreadUpdate() { return State().multiThreadUpdate; }
    static void SetMultiThreadUpdate(bool enabled) { State().multiThreadUpdate = enabled; }
    // The mesh generator clips by stencil instead of cutting meshes (false at start).
    static bool GpuClipping() { return State().gpuClipping; }
    static void SetGpuClipping(bool enabled) { State().gpuClipping = enabled; }

private:
    struct Values {
        bool multiThreadUpdate = false;
        bool gpuClipping = false;
    };
    static Values& State() {
        static Values values;
        static const bool registered =
            engine::RegisterProcessReset(engine::ResetStage::State, [] { State() = {}; });
        (void)registered;
        return values;
    }
};

} // namespace skeleton2d
