/*
 * Gives each distinct text a number by keeping two stores in step: a vector that turns an id into
 * its text and a map that turns a text into its id.
 */
#include "shell/script/string_cache.h"

#include <unordered_map>
#include <vector>

#include "platform/engine/errors.h"
#include "platform/engine/process_state.h"

namespace NibGame {
namespace {

std::vector<std::string>& stringItems() {
    static std::vector<std::string> items;
    return items;
}

std::unordered_map<std::string, std::int32_t>& cache() {
    static std::unordered_map<std::string, std::int32_t> ids;
    return ids;
}

} // namespace

std::int32_t StringCache::Register(const std::string& s) {
    if (auto found = cache().find(s); found != cache().end()) {
        return found->second;
    }
    stringItems().push_back(s);
    // Counted after the push, so the first text gets 1 and sits at index 0.
    const auto id = static_cast<std::int32_t>(stringItems().size());
    cache().emplace(s, id);
    return id;
}

const std::string& StringCache::Get(std::int32_t i) {
    if (i < 1 || static_cast<std::size_t>(i) > stringItems().size()) {
        throw engine::ArgumentError("StringCache: no text with id " + std::to_string(i));
    }
    // The reference points into the vector, so a later Register may invalidate it.
    return stringItems()[static_cast<std::size_t>(i - 1)];
}

// Both stores are cleared together; ids then start again at 1.
NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    stringItems().clear();
    cache().clear();
})

} // namespace NibGame
