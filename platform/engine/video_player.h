#pragma once
// The video playback package's player. Only its load-cost hook exists so far: the game loader
// installs its analytics there, and a player that opens a clip reports the time it took.

#include <functional>
#include <string>

namespace engine {

class VideoPlayer {
public:
    // Called with (tag, seconds) when the player finishes loading something; empty by default.
    static std::function<void(const std::string& tag, float seconds)> LoadCostHook;
};

} // namespace engine
