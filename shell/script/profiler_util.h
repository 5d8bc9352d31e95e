#pragma once
// The profiling facade of the scripts; switched off in this build, so it records nothing.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace NibGame {

// One step of a timed section.
struct StepCostData {
    std::int32_t id = 0;
    std::int64_t curTime = 0;
    std::int64_t curCostTime = 0;
};

// The figures of one timed section (never filled in this build).
class TimeCostData {
public:
    std::string name;
    std::int64_t startTime = 0;
    std::int64_t curCostTime = 0;
    std::int64_t totleCostTime = 0;
    std::int64_t minCostTime = 0;
    std::int64_t maxCostTime = 0;
    std::int64_t avgCostTime = 0;
    std::int32_t tickCount = 0;
    std::int64_t costTimePerFrame = 0;
    std::int64_t maxCostTimePerFrame = 0;
    std::int32_t tickCountPerFrame = 0;
    std::int32_t maxTickCountPerFrame = 0;
    std::vector<StepCostData> stepCostDatas;

protected:
    std::int32_t lastFrameCount = 0;
};

class ProfilerUtil {
public:
    // Whether callers should time anything: always false in this build.
    static constexpr bool UseProfiler = false;
    // Sample switch read and written by scripts (true at start).
    static bool SampleEnable;

    static void Start(const std::string& name) { (void)name; }
    static void StepEnd(const std::string& name, std::int32_t stepId) {
        (void)name;
        (void)stepId;
    }
    // The section's figures: none in this build.
    static TimeCostData* End(const std::string& name) {
        (void)name;
        return nullptr;
    }
    static void Remove(const std::string& name) { (void)name; }
    static void Dump() {}
    static void Clear() {}
    static void BeginSample(const std::string& name) { (void)name; }
    static void EndSample() {}
    // The sections by name (empty in this build).
    static const std::unordered_map<std::string, TimeCostData>& Datas();
};

} // namespace NibGame
