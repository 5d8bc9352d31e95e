/*
 * Forwards tuning values to the engine's settings classes and times web requests. The setters keep
 * nothing here, and the shadow-map calls work on the pipeline asset of the given quality level.
 * Ping returns a task at once, while PingRoutine, run by the default host, polls the request frame
 * by frame and fills the task in.
 */
#include "shell/script/perf_extension.h"

#include <exception>

#include "framework/host/coroutine_behaviour.h"
#include "framework/host/mirel_env.h"
#include "framework/host/mirel_envs.h"
#include "framework/http/web_url.h"
#include "platform/engine/log.h"
#include "platform/engine/physics_settings.h"
#include "platform/engine/quality_settings.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"
#include "platform/net/web_request.h"
#include "platform/skeleton2d/runtime_settings.h"
#include "shell/script/string_cache.h"

namespace NibGame {

namespace {

// Completes the task with -1 if the routine ends without an answer (stopped with its owner).
struct PingGuard {
    std::shared_ptr<PingTask> task;
    // Runs on every exit, also after a real answer was set, so PingTask has to keep its first
    // result for that answer to stand.
    ~PingGuard() { task->SetResult(-1); }
};

// Parameters are taken by value because the routine outlives the Ping call, whose url reference
// may be gone by the next frame.
engine::Routine PingRoutine(std::string url, float secs, std::shared_ptr<PingTask> source) {
    PingGuard guard{source};
    auto request = std::make_shared<net::WebRequest>(url, net::Method::GET);
    try {
        request->Send();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Ping: ") + e.what());
        // No result is set here or on the time-out path: the guard supplies the -1 when the
        // routine ends.
        co_return;
    }
    double elapsed = 0.0; // summed in double so that whole frames stay whole milliseconds
    for (;;) {
        // Tested before the time limit, so an answer found in the frame that passes the limit
        // still counts.
        if (request->IsDone()) {
            // The cast drops the fraction: two frames of 0.03125 s add up to 62.5 ms and are
            // reported as 62.
            source->SetResult(request->ResponseCode() == 200 ? static_cast<std::int32_t>(elapsed * 1000.0)
                                                             : -1);
            co_return;
        }
        // The limit must be exceeded, not just reached: with secs 1 and frames of 0.25 s, the
        // request is aborted after the fifth frame, at 1.25 s.
        if (elapsed > secs) {
            // Nobody watches the request any more: stop its transfer and let it go.
            request->Abort();
            engine::DestroyImmediate(request.get());
            co_return;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
}

} // namespace

void PerfExtension::SetPhysicsFixedTimestep(float timestep) {
    engine::Time::SetFixedDeltaTime(timestep);
}

void PerfExtension::SetPhysicsMaxTimestep(float maxtimestep) {
    engine::Time::SetMaximumDeltaTime(maxtimestep);
}

void PerfExtension::SetParticleMaxTimestep(float maxtimestep) {
    engine::PhysicsSettings::SetParticleMaxTimestep(maxtimestep);
}

void PerfExtension::SetPhysicsAutoSimulation(bool isEnable) {
    engine::PhysicsSettings::SetAutoSimulation(isEnable);
}

void PerfExtension::SetMainlightShadowmapResolution(int qualityLevel, int resolution) {
    if (auto* asset = engine::QualitySettings::PipelineAsset(qualityLevel)) {
        asset->mainLightShadowmapResolution = resolution;
    }
}

void PerfExtension::SetAdditionallightShadowmapResolution(int qualityLevel, int resolution) {
    if (auto* asset = engine::QualitySettings::PipelineAsset(qualityLevel)) {
        asset->additionalLightsShadowmapResolution = resolution;
    }
}

int PerfExtension::GetMainlightShadowmapResolution(int qualityLevel) {
    const auto* asset = engine::QualitySettings::PipelineAsset(qualityLevel);
    return asset ? asset->mainLightShadowmapResolution : kDefaultShadowmapResolution;
}

int PerfExtension::GetAdditionallightShadowmapResolution(int qualityLevel) {
    const auto* asset = engine::QualitySettings::PipelineAsset(qualityLevel);
    return asset ? asset->additionalLightsShadowmapResolution : kDefaultShadowmapResolution;
}

void PerfExtension::SetSpineMultiThreadEnable(bool isEnable) {
    skeleton2d::RuntimeSettings::SetMultiThreadUpdate(isEnable);
}

void PerfExtension::SetSpineGPUClipEnable(bool isEnable) {
    skeleton2d::RuntimeSettings::SetGpuClipping(isEnable);
}

void PerfExtension::BeginSample(std::int32_t id) {
    (void)StringCache::Get(id);
}

std::shared_ptr<PingTask> PerfExtension::Ping(const std::string& url, float secs) {
    // Checked before anything is created, so a refused URL throws to the caller instead of giving
    // a task with -1.
    MirelFramework::RequireWebUrl(url, "PerfExtension.Ping");
    auto source = std::make_shared<PingTask>();
    MirelFramework::MirelEnv* env = MirelFramework::MirelEnvs::defaultEnv;
    engine::SceneObject* root = env != nullptr ? env->Root() : nullptr;
    // A missing host and a missing root both end here with a finished task, so callers handle this
    // like a failed ping.
    if (root == nullptr) {
        engine::Log::Warning("Ping: no default host to run on");
        source->SetResult(-1);
        return source;
    }
    auto* host = root->GetOrAddComponent<MirelFramework::CoroutineBehaviour>();
    // The routine holds its own share of the task and can complete it even if the caller drops the
    // returned pointer.
    host->StartOne(PingRoutine(url, secs, source));
    return source;
}

} // namespace NibGame
