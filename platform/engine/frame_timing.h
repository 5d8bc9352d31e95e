#pragma once
// Frame timings: how long recent frames took on the CPU and the GPU. Main thread only.
//
// Timings become visible only through CaptureFrameTimings, which takes in the frames completed
// since the previous capture. Headless, the CPU time of a frame is measured on the real-time
// clock between captures (spread evenly over the frames completed in between) and the GPU time is
// unavailable (0). Tests inject exact timings instead; once one is injected, only injected
// timings are captured and the GPU time counts as available.

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// Timing of one completed frame, in milliseconds.
struct FrameTiming {
    // CPU time of the whole frame.
    double cpuFrameTime = 0.0;
    // GPU time of the frame; 0 where GPU time is unavailable.
    double gpuFrameTime = 0.0;
};

// Collects frame timings and hands out the latest ones.
class FrameTimingManager {
public:
    // Timings kept for GetLatestTimings; older ones are dropped.
    static constexpr std::size_t kMaxTimings = 16;

    // Takes in the timings of the frames completed since the last capture. The first measured
    // capture only starts the measurement.
    static void CaptureFrameTimings();
    // Copies the latest captured timings into out, newest first; returns how many were copied
    // (fewer than out's size when fewer were captured).
    static std::uint32_t GetLatestTimings(std::span<FrameTiming> out);
    // Whether GPU times are measured (false headless unless timings were injected).
    static bool IsGpuTimeAvailable();

    // Queues the timing of one completed frame for the next capture and stops measuring.
    static void InjectForTests(FrameTiming timing);
};

} // namespace engine
