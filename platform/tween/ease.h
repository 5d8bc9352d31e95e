#pragma once
// Easing functions of the tweening library.

namespace engine::tween {

// How a tween's progress maps onto its value.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// The eased fraction (0..1) at elapsed seconds of duration seconds; 1 for a zero duration.
float Evaluate(Ease ease, float elapsed, float duration);

} // namespace engine::tween
