/*
 * Steps a value through its legs one frame at a time, reading and writing it only through the two
 * callbacks.
 */
#include "framework/perf/linear_moves.h"

#include "platform/engine/time.h"

namespace MirelFramework {

engine::Routine RunLinearMoves(std::function<float()> get, std::function<void(float)> set,
                               std::vector<LinearMove> legs) {
    float carried = 0.0f;
    for (const LinearMove& leg : legs) {
        const float from = get();
        float elapsed = carried;
        // A leg of 0 seconds skips the loop, so nothing divides by zero, and jumps to its target.
        while (elapsed < leg.seconds) {
            set(from + (leg.to - from) * (elapsed / leg.seconds));
            co_await engine::NextFrame();
            elapsed += engine::Time::DeltaTime();
        }
        // A 0.5 s leg that ends at 0.52 s hands on 0.02 s.
        carried = elapsed - leg.seconds;
        set(leg.to);
    }
}

} // namespace MirelFramework
