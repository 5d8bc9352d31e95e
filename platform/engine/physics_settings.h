#pragma once
// Stand-ins of the physics and particle step settings beside engine::Time's fixed and maximum
// steps: whether 3D physics simulates automatically, and the particle systems' maximum step.

#include "platform/engine/process_state.h"

namespace engine {

class PhysicsSettings {
public:
    // Whether the 3D physics world steps by itself each fixed step (true at start).
    static bool AutoSimulation() { return State().autoSimulation; }
    static void SetAutoSimulation(bool enabled) { State().autoSimulation = enabled; }
    // The largest step particle systems take in one update (seconds; 0.03 at start).
    static float ParticleMaxTimestep() { return State().particleMaxTimestep; }
    static void SetParticleMaxTimestep(float seconds) { State().particleMaxTimestep = seconds; }

private:
    struct Values {
        bool autoSimulation = true;
        float particleMaxTimestep = 0.03f;
    };
    static Values& State() {
        static Values values;
        static const bool registered = RegisterProcessReset(ResetStage::State, [] { State() = {}; });
        (void)registered;
        return values;
    }
};

} // namespace engine
