/*
 * Keeps the sample switch, which starts true and returns to true on a process reset, and one
 * shared section map that is const and so stays empty.
 */
#include "shell/script/profiler_util.h"

#include "platform/engine/process_state.h"

namespace NibGame {

bool ProfilerUtil::SampleEnable = true;
NIB_PROCESS_RESET(engine::ResetStage::State, [] { ProfilerUtil::SampleEnable = true; })

const std::unordered_map<std::string, TimeCostData>& ProfilerUtil::Datas() {
    static const std::unordered_map<std::string, TimeCostData> datas = [] {
        std::unordered_map<std::string, TimeCostData> map;
        map.reserve(8);
        return map;
    }();
    return datas;
}

} // namespace NibGame
