/*
 * Counts every Update call and turns the count into a rate when the wall-clock window closes, then
 * opens the next window at that same frame.
 */
#include "framework/perf/fps_behaviour.h"

#include <chrono>

#include "platform/engine/time.h"

namespace MirelFramework {

void FPSBehaviour::Update() {
    ++_frameCount;
    const auto sinceEpoch = engine::Clocks::WallNow().time_since_epoch();
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    if (_lastFrameTime == 0) {
        _lastFrameTime = now;
    }
    const std::int64_t elapsed = now - _lastFrameTime;
    if (elapsed <= 1000) {
        return;
    }
    // Whole seconds only: a window of 1001 to 1999 ms divides by 1.
    const std::int64_t seconds = elapsed / 1000;
    // For example, 150 frames in 2500 ms give 150 / 2 = 75.
    _lastFps = static_cast<std::int64_t>(static_cast<float>(_frameCount) / static_cast<float>(seconds));
    _frameCount = 0;
    _lastFrameTime = now;
}

} // namespace MirelFramework
