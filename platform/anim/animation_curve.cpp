/*
 * Evaluates a curve through keys sorted by time. The constructor and AddKey keep that order, which
 * the binary searches in AddKey and Evaluate depend on. Evaluate first folds a time outside the
 * keys back into their range, or returns an end value, and then interpolates between the two keys
 * around it. Unweighted tangents have a direct formula, while weighted ones need a numeric search
 * for the curve parameter.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The modes work as bits: Both (3) contains In (1) and Out (2), so it counts as weighted on either
// side.
bool IsWeighted(WeightedMode mode, WeightedMode side) {
    return (static_cast<int>(mode) & static_cast<int>(side)) != 0;
}

// A cubic Bezier coordinate at parameter u.
float Bezier(float p0, float p1, float p2, float p3, float u) {
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

// The time inside a key range for a time outside it.
float WrapTime(float time, float start, float end, WrapMode mode, bool& hold) {
    hold = false;
    const float length = end - start;
    // Keys that all sit at one time leave no range to repeat, and fmod by zero would give NaN.
    // When hold is set, the caller ignores the returned time and uses an end key's value.
    if (length <= 0.0f) {
        hold = true;
        return time;
    }
    if (mode == WrapMode::Loop) {
        float local = std::fmod(time - start, length);
        // fmod keeps the sign of its first argument. With keys from 1 to 3, time 0.5 leaves -0.5,
        // which becomes 1.5 and so time 2.5.
        if (local < 0.0f) {
            local += length;
        }
        return start + local;
    }
    if (mode == WrapMode::PingPong) {
        float local = std::fmod(time - start, 2.0f * length);
        if (local < 0.0f) {
            local += 2.0f * length;
        }
        // The second half of the doubled period runs backwards. With keys from 1 to 3, time 4
        // leaves 3, which is past the length 2, and gives 1 + 4 - 3 = 2.
        return local <= length ? start + local : start + 2.0f * length - local;
    }
    hold = true;
    return time;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Keys with equal times are kept here, unlike in AddKey, and the stable sort preserves their
    // given order. At such a time Evaluate uses the last of them, which makes a jump in the curve.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve({Keyframe(t0, v0)});
    }
    const float slope = (v1 - v0) / (t1 - t0);
    // With both inner tangents equal to the slope, the cubic reduces to a straight line.
    return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve({Keyframe(t0, v0)});
    }
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // This finds the first key that is not earlier, the one place where an equal time can be. For
    // keys at 0, 1 and 3, time 2 is inserted at index 2.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        return -1;
    }
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (keys_.size() == 1) {
        return first.value;
    }
    if (time < first.time || time > last.time) {
        bool hold = false;
        const WrapMode mode = time < first.time ? preWrapMode : postWrapMode;
        const float wrapped = WrapTime(time, first.time, last.time, mode, hold);
        if (hold) {
            return time < first.time ? first.value : last.value;
        }
        time = wrapped;
    }
    // The search finds the first key strictly later than time, so a time exactly on a key starts
    // the segment leaving that key.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keys_.end()) {
        return last.value;
    }
    if (it == keys_.begin()) {
        return first.value;
    }
    return EvaluateSegment(*(it - 1), *it, time);
}

float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) const {
    const float dt = b.time - a.time;
    if (dt <= 0.0f) {
        return b.value;
    }
    // This must come before the formulas, where an infinite slope times zero would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    const bool outWeighted = IsWeighted(a.weightedMode, WeightedMode::Out);
    const bool inWeighted = IsWeighted(b.weightedMode, WeightedMode::In);
    if (!outWeighted && !inWeighted) {
        const float t = (time - a.time) / dt;
        const float t2 = t * t;
        const float t3 = t2 * t;
        // Tangents are slopes per second but t runs from 0 to 1, so they are scaled by the
        // segment's length: slope 2 over 0.5 seconds gives 1.
        const float m0 = a.outTangent * dt;
        const float m1 = b.inTangent * dt;
        return (2.0f * t3 - 3.0f * t2 + 1.0f) * a.value + (t3 - 2.0f * t2 + t) * m0 +
               (-2.0f * t3 + 3.0f * t2) * b.value + (t3 - t2) * m1;
    }
    const float w0 = outWeighted ? a.outWeight : 1.0f / 3.0f;
    const float w1 = inWeighted ? b.inWeight : 1.0f / 3.0f;
    const float x0 = a.time;
    const float x1 = a.time + w0 * dt;
    const float x2 = b.time - w1 * dt;
    const float x3 = b.time;
    const float y0 = a.value;
    const float y1 = a.value + w0 * dt * a.outTangent;
    const float y2 = b.value - w1 * dt * b.inTangent;
    const float y3 = b.value;
    // Bisection on the Bezier's time coordinate, which rises monotonically for weights in 0..1.
    float lo = 0.0f;
    float hi = 1.0f;
    float u = (time - a.time) / dt;
    for (int i = 0; i < 40; ++i) {
        const float x = Bezier(x0, x1, x2, x3, u);
        // The tolerance grows with the time, to about 1e-5 at time 100, because floats are coarser
        // there. The limit of 40 rounds ends the search when rounding keeps the tolerance out of
        // reach.
        if (std::abs(x - time) < 1e-7f * std::max(1.0f, std::abs(time))) {
            break;
        }
        if (x < time) {
            lo = u;
        } else {
            hi = u;
        }
        u = 0.5f * (lo + hi);
    }
    return Bezier(y0, y1, y2, y3, u);
}

} // namespace engine
