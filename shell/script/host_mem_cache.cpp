/*
 * Keeps a process-wide string map in a function-local static, reached through HostMemCache and
 * emptied at the State reset.
 */
#include "shell/script/host_mem_cache.h"

#include <unordered_map>

#include "platform/engine/process_state.h"

namespace NibGame {
namespace {

std::unordered_map<std::string, std::string>& Map() {
    static std::unordered_map<std::string, std::string> map;
    return map;
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] { Map().clear(); })

} // namespace

void HostMemCache::Set(const std::string& key, const std::string& value) {
    Map()[key] = value;
}

std::string HostMemCache::Get(const std::string& key, const std::string& dft) {
    // Uses find because operator[] would insert an entry for a missing key.
    auto found = Map().find(key);
    return found == Map().end() ? dft : found->second;
}

} // namespace NibGame
