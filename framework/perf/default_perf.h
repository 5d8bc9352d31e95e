#pragma once
// DefaultPerf: the performance module "MirelPerf", registered under IMirelPerf.
//
// Owns: a child object of the host root carrying the frame-rate counter, and on it the frame-rate
// label and the frame-timing sampler while they are switched on.
// Each frame: asks the sampler, when there is one, to capture timings (the counter counts on its
// own per-frame callback).
// Shutdown: nothing; its object goes with the host root.

#include <cstdint>
#include <string>

#include "framework/host/mirel_base_module.h"
#include "framework/perf/fps_behaviour.h"
#include "framework/perf/fps_gui.h"
#include "framework/perf/frame_timing_sample.h"
#include "framework/perf/imirel_perf.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace MirelFramework {

class DefaultPerf : public MirelBaseModule, public IMirelPerf {
public:
    DefaultPerf() = default;
    // Destroys the module's object, so that no label outlives the module it reads.
    ~DefaultPerf() override;
    DefaultPerf(const DefaultPerf&) = delete;
    DefaultPerf& operator=(const DefaultPerf&) = delete;

    std::string ModuleName() const override { return "MirelPerf"; }
    // Makes the module's object under the host root with the counter; applies IsShowFPS.
    void OnInitialize(MirelEnv* env) override;

    std::int32_t FPSCount() const override;
    bool IsShowFPS() const override { return _isShowFPS; }
    // On: adds the label (once); off: destroys it at once. Stored before initialisation too.
    void SetIsShowFPS(bool show) override;
    // On: adds the sampler (once); off: destroys it at the end of the frame and forgets it.
    void EnableFrameTime(bool isEnable) override;
    bool IsShowFrameTiming() const override;
    void SetIsShowFrameTiming(bool show) override;
    bool IsFrameTimeReady() const override;
    std::int32_t CPUFrameTime() const override;
    std::int32_t GPUFrameTime() const override;
    // A full collection of the host's script runtime; nothing without one.
    void GCCollect() override;

    // The module's object; null before OnInitialize.
    engine::SceneObject* Root() const { return _root.Get(); }

protected:
    void OnUpdate(float deltaTime) override;

private:
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<FPSBehaviour> _fpsBehaviour;
    engine::Ref<FrameTimingSample> _frameTimeSampler;
    engine::Ref<FPSGUI> _fpsGUI;
    bool _isShowFPS = false;
};

} // namespace MirelFramework
