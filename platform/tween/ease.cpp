/*
 * Turns elapsed time into a fraction of the duration and bends it along a linear or quadratic
 * curve.
 */
#include "platform/tween/ease.h"

namespace engine::tween {

float Evaluate(Ease ease, float elapsed, float duration) {
    // Also keeps the division below from a zero divisor.
    if (duration <= 0.0f) {
        return 1.0f;
    }
    float t = elapsed / duration;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad:
        t *= 2.0f;
        if (t < 1.0f) {
            return 0.5f * t * t;
        }
        // Second half, mirroring the first: progress 0.75 doubles to 1.5, shifts to 0.5 and yields
        // 0.875.
        t -= 1.0f;
        return -0.5f * (t * (t - 2.0f) - 1.0f);
    }
    return t;
}

} // namespace engine::tween
