#include "shell/script/profiler_util.h"

namespace NibGame {

bool ProfilerUtil::SampleEnable = true;

const std::unordered_map<std::string, TimeCostData>& ProfilerUtil::Datas() {
    static const std::unordered_map<std::string, TimeCostData> datas = [] {
        std::unordered_map<std::string, TimeCostData> map;
        map.reserve(8);
        return map;
    }();
    return datas;
}

} // namespace NibGame
