/*
 * Turns the time between captures into per-frame timings and keeps the newest of them in one
 * process-wide record. A capture either measures or, once a timing has been injected, moves the
 * queued injected timings into that record. Readers see only what a capture has put there.
 */
#include "platform/engine/frame_timing.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "platform/engine/process_state.h"
#include "platform/engine/time.h"

namespace engine {
namespace {

struct State {
    std::deque<FrameTiming> captured; // oldest first
    std::vector<FrameTiming> injected;
    bool injecting = false;
    // The frame count and real time of the last measured capture.
    std::optional<std::int64_t> lastFrame;
    double lastSeconds = 0.0;
};

State& S() {
    static State state;
    return state;
}

void Keep(const FrameTiming& timing) {
    auto& captured = S().captured;
    captured.push_back(timing);
    if (captured.size() > FrameTimingManager::kMaxTimings) {
        captured.pop_front();
    }
}

void Measure() {
    auto& s = S();
    const std::int64_t frame = Time::FrameCount();
    const double now = Clocks::RealSeconds();
    if (s.lastFrame && frame > *s.lastFrame) {
        const std::int64_t frames = frame - *s.lastFrame;
        // Three frames completed in 48 ms are recorded as three timings of 16 ms.
        const double each = (now - s.lastSeconds) * 1000.0 / static_cast<double>(frames);
        // Keep would drop anything beyond kMaxTimings, so a long gap costs at most that many
        // rounds.
        const auto kept = std::min<std::int64_t>(frames, FrameTimingManager::kMaxTimings);
        for (std::int64_t i = 0; i < kept; ++i) {
            Keep(FrameTiming{each, 0.0});
        }
    }
    // A second capture within the same frame leaves the starting point alone, so the time already
    // spent still counts towards the next measurement.
    if (!s.lastFrame || frame > *s.lastFrame) {
        s.lastFrame = frame;
        s.lastSeconds = now;
    }
}

} // namespace

void FrameTimingManager::CaptureFrameTimings() {
    auto& s = S();
    if (!s.injecting) {
        Measure();
        return;
    }
    for (const auto& timing : s.injected) {
        Keep(timing);
    }
    s.injected.clear();
}

std::uint32_t FrameTimingManager::GetLatestTimings(std::span<FrameTiming> out) {
    const auto& captured = S().captured;
    const std::size_t count = std::min(out.size(), captured.size());
    std::copy_n(captured.rbegin(), count, out.begin());
    return static_cast<std::uint32_t>(count);
}

bool FrameTimingManager::IsGpuTimeAvailable() {
    return S().injecting;
}

void FrameTimingManager::InjectForTests(FrameTiming timing) {
    auto& s = S();
    if (!s.injecting) {
        s.injecting = true;
        // Measured timings go, so readers never get them mixed with injected ones.
        s.captured.clear();
    }
    s.injected.push_back(timing);
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] { S() = State{}; })

} // namespace engine
