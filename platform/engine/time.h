#pragma once
// Frame time as components read it. Game time is counted in whole nanoseconds so that, for
// example, five steps of 0.1 s are exactly 0.5 s.

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    // Scaled, clamped step of this frame (seconds).
    static float DeltaTime();
    // The step as given to the frame, before clamping and scaling.
    static float UnscaledDeltaTime();
    // Game time since start (scaled).
    static double GameTime();
    // Unscaled time since start, summed over frames.
    static double UnscaledTime();
    // Real time since the player started, read from the real-time clock.
    static double RealtimeSinceStartup();
    // Game time since the last scene load.
    static double TimeSinceLevelLoad();
    // Frames completed so far.
    static std::int64_t FrameCount();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
};

// Injectable clocks. Defaults: a monotonic clock for real time, the system clock for wall time.
class Clocks {
public:
    using RealClock = std::function<double()>; // seconds since some fixed start
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    static void SetRealClock(RealClock clock);
    static void SetWallClock(WallClock clock);
    static void ResetToDefaults();
    static double RealSeconds();
    static std::chrono::system_clock::time_point WallNow();
};

} // namespace engine
