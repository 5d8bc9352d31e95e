#pragma once
// The frames-per-second counter: counts frames on its own per-frame callback and, once more than a
// second of wall-clock time has passed, divides by the whole seconds elapsed.

#include <cstdint>

#include "platform/engine/component.h"

namespace MirelFramework {

// Counts frames per second of wall-clock time.
class FPSBehaviour : public engine::CloneableComponent<FPSBehaviour> {
public:
    // The last frames-per-second value (0 until the first window closed).
    std::int64_t fps() const { return _lastFps; }

protected:
    void Update() override;

private:
    std::int64_t _lastFps = 0;
    std::int64_t _frameCount = 0;
    // Wall-clock milliseconds at the start of the window; 0 until the first frame.
    std::int64_t _lastFrameTime = 0;
};

} // namespace MirelFramework
