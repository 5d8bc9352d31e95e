#pragma once
// The performance service of the host: found under IMirelPerf.

#include <cstdint>

#include "framework/host/imirel_module.h"

namespace MirelFramework {

// Frame-rate counter and label, frame-timing sampler and label, and full script collections.
class IMirelPerf : public virtual IMirelModule {
public:
    // The last frames-per-second value.
    virtual std::int32_t FPSCount() const = 0;
    // Whether the frame-rate label is shown.
    virtual bool IsShowFPS() const = 0;
    virtual void SetIsShowFPS(bool show) = 0;
    // Starts or stops sampling the engine's frame timings.
    virtual void EnableFrameTime(bool isEnable) = 0;
    // Whether the frame-timing label is shown; false, and not settable, while not sampling.
    virtual bool IsShowFrameTiming() const = 0;
    virtual void SetIsShowFrameTiming(bool show) = 0;
    // Sampling, and enough timings were captured.
    virtual bool IsFrameTimeReady() const = 0;
    // CPU and GPU time of the latest sampled frame in milliseconds; -1 when not ready.
    virtual std::int32_t CPUFrameTime() const = 0;
    virtual std::int32_t GPUFrameTime() const = 0;
    // A full collection of the script heap.
    virtual void GCCollect() = 0;
};

} // namespace MirelFramework
