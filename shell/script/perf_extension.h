#pragma once
// Performance switches of the engine for scripts, profiler sample marks and a ping timer.

#include <cstdint>
#include <memory>
#include <string>

#include "shell/script/ping_task.h"

namespace NibGame {

class PerfExtension {
public:
    // The shadow-map resolution answered for a quality level without a pipeline asset.
    static constexpr int kDefaultShadowmapResolution = 1024;

    static void SetPhysicsFixedTimestep(float timestep);
    static void SetPhysicsMaxTimestep(float maxtimestep);
    static void SetParticleMaxTimestep(float maxtimestep);
    static void SetPhysicsAutoSimulation(bool isEnable);
    // Does nothing when the level has no pipeline asset.
    static void SetMainlightShadowmapResolution(int qualityLevel, int resolution);
    static void SetAdditionallightShadowmapResolution(int qualityLevel, int resolution);
    // 1024 when the level has no pipeline asset.
    static int GetMainlightShadowmapResolution(int qualityLevel);
    static int GetAdditionallightShadowmapResolution(int qualityLevel);
    static void SetSpineMultiThreadEnable(bool isEnable);
    static void SetSpineGPUClipEnable(bool isEnable);
    // Profiler marks; they record nothing in this build.
    static void BeginSample(const std::string& name) { (void)name; }
    // Resolves the id through StringCache::Get and records nothing further.
    static void BeginSample(std::int32_t id);
    static void EndSample() {}

    // Milliseconds (frame granularity) until a GET of url answered 200, or -1 for another answer
    // or when no answer came within secs of game time (the request is then aborted and disposed).
    // Runs on the default host's routine component, added to its root when missing. Throws
    // engine::ArgumentError for a URL that is not http or https (scripts reach no local files).
    static std::shared_ptr<PingTask> Ping(const std::string& url, float secs);
};

} // namespace NibGame
