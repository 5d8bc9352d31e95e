/*
 * Pulls timings from the engine in DoUpdate and keeps the newest pair as whole milliseconds, which
 * the getters and OnRender then read. Capturing and drawing are separate, so hiding the label does
 * not stop the sampling.
 */
#include "framework/perf/frame_timing_sample.h"

#include <cmath>
#include <limits>
#include <optional>

#include "framework/perf/perf_screen.h"

namespace MirelFramework {
namespace {

// Milliseconds rounded to the nearest integer, halves to even; none when out of int32 range.
std::optional<std::int32_t> ToMilliseconds(double value) {
    const double rounded = std::nearbyint(value);
    // The finite test catches NaN, which would pass both range comparisons and reach a cast with
    // undefined behaviour.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

} // namespace

void FrameTimingSample::DoUpdate() {
    engine::FrameTimingManager::CaptureFrameTimings();
    // With fewer than three timings the previous values and the ready flag stay as they are.
    if (engine::FrameTimingManager::GetLatestTimings(frames) < CaptureFrameCount) {
        return;
    }
    // Nothing in this class clears the flag, so a sampler stays ready once it has had a full set.
    _isDataReady = true;
    const auto cpu = ToMilliseconds(frames[0].cpuFrameTime);
    const auto gpu = ToMilliseconds(frames[0].gpuFrameTime);
    // One unusable value zeroes both, so the pair always comes from the same frame; the sampler
    // still counts as ready, and callers see 0 rather than -1.
    if (!cpu || !gpu) {
        _cpuFrameTime = 0;
        _gpuFrameTime = 0;
        return;
    }
    _cpuFrameTime = *cpu;
    _gpuFrameTime = *gpu;
}

void FrameTimingSample::OnRender() {
    if (!EnableGUI) {
        return;
    }
    const PerfScreenSize screen = PerfLabelScreen();
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    _factor = width / 940.0f;
    // 750, not 940: this label is a little larger than the frame-rate label.
    _guiStyle.fontSize = static_cast<int>(std::floor(static_cast<double>(screen.width) * 28.0 / 750.0));
    _guiStyle.fontStyle = engine::ui::FontStyle::Bold;
    _guiStyle.textColor = engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    _cacheBuilder.clear();
    _cacheBuilder.append("cpu:")
        .append(std::to_string(_cpuFrameTime))
        .append("ms  ")
        .append("gpu:")
        .append(std::to_string(_gpuFrameTime))
        .append("ms");
    const engine::Rect rect{width - 400.0f * _factor, height - 70.0f * _factor, 200.0f, 30.0f};
    engine::ui::GUI::Label(rect, _cacheBuilder, _guiStyle);
}

} // namespace MirelFramework
