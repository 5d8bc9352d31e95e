#pragma once
// The device id as the load states write it to the log: a personal identifier, so only its last
// four characters show.

#include <string>
#include <string_view>

namespace NibGame {

// "****" + the last 4 characters; "****" alone for an id of 4 characters or fewer, "" for none.
inline std::string MaskDeviceId(std::string_view id) {
    if (id.empty()) {
        return {};
    }
    constexpr std::size_t kShown = 4;
    if (id.size() <= kShown) {
        return "****";
    }
    return "****" + std::string(id.substr(id.size() - kShown));
}

} // namespace NibGame
