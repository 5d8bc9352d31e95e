#pragma once
// Animation curves: keys joined by cubic segments, evaluated the way the engine's curves are.
//
// Between two keys the segment is a cubic Hermite spline over the out tangent of the first and
// the in tangent of the second. When either side is weighted, the segment is the cubic Bezier
// curve whose inner control points lie weight x (key distance) away along the tangents (an
// unweighted side counts as weight 1/3, which makes the Bezier the same as the Hermite); it is
// solved for the time. An infinite tangent on either side holds the first key's value (a step).
// Before the first and after the last key the wrap modes apply: Loop repeats, PingPong mirrors,
// every other mode holds the end key's value.

#include <vector>

namespace engine {

// Which tangents of a key are weighted.
enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

// One key of a curve.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per second) arriving at and leaving the key.
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    // Tangent lengths as fractions of the distance to the neighbouring key (weighted sides only).
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;
    WeightedMode weightedMode = WeightedMode::None;

    Keyframe() = default;
    Keyframe(float t, float v, float in = 0.0f, float out = 0.0f)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    Keyframe(float t, float v, float in, float out, float inW, float outW)
        : time(t), value(v), inTangent(in), outTangent(out), inWeight(inW), outWeight(outW),
          weightedMode(WeightedMode::Both) {}
};

// What a curve does outside its keys' time range.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// A curve of keys sorted by time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An ease in and out from (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // One value for all time.
    static AnimationCurve Constant(float t0, float t1, float value);

    // The value at time; 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    // Inserts a key in time order and returns its index; -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    int Length() const { return static_cast<int>(keys_.size()); }

    WrapMode preWrapMode = WrapMode::Default;
    WrapMode postWrapMode = WrapMode::Default;

private:
    float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) const;

    std::vector<Keyframe> keys_;
};

} // namespace engine
