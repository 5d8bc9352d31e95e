#include "shell/script/host_mem_cache.h"

namespace NibGame {

std::unordered_map<std::string, std::string>& HostMemCache::Map() {
    static std::unordered_map<std::string, std::string> map;
    return map;
}

void HostMemCache::Set(const std::string& key, const std::string& value) {
    Map()[key] = value;
}

std::string HostMemCache::Get(const std::string& key, const std::string& dft) {
    auto found = Map().find(key);
    return found == Map().end() ? dft : found->second;
}

void HostMemCache::ResetForTests() {
    Map().clear();
}

} // namespace NibGame
