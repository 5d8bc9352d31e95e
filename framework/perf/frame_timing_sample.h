#pragma once
// The frame-timing sampler: captures the engine's frame timings when asked (the performance
// module asks once per frame) and shows the latest CPU and GPU times in a green label.

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/frame_timing.h"
#include "platform/ui/imgui.h"

namespace MirelFramework {

// Samples frame timings and draws them each GUI pass while EnableGUI is on.
class FrameTimingSample : public engine::CloneableComponent<FrameTimingSample> {
public:
    // Timings a sample needs before its values count.
    static constexpr std::uint32_t CaptureFrameCount = 3;

    // Captures timings; once CaptureFrameCount are available, takes the latest one's CPU and GPU
    // times rounded to whole milliseconds (both 0 when either is not a representable number).
    void DoUpdate();

    bool isDataReady() const { return _isDataReady; }
    std::int32_t CPUFrameTime() const { return _cpuFrameTime; }
    std::int32_t GPUFrameTime() const { return _gpuFrameTime; }
    // Whether the label is drawn (on at start).
    bool EnableGUI = true;

protected:
    void OnRender() override;

private:
    engine::ui::GUIStyle _guiStyle;
    std::string _cacheBuilder;
    std::array<engine::FrameTiming, CaptureFrameCount> frames{};
    bool _isDataReady = false;
    std::int32_t _cpuFrameTime = 0;
    std::int32_t _gpuFrameTime = 0;
    float _factor = 1.0f;
};

} // namespace MirelFramework
