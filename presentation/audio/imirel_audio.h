#pragma once
// The audio module's service interface and the handle of one posted sound.

#include <memory>
#include <string>

#include "framework/host/imirel_module.h"

namespace MirelFramework::Audio {

// Marker of a posted sound's handle.
class IAudioState {
public:
    virtual ~IAudioState() = default;
};

// Plays named sound events in named groups.
class IMirelAudio : public virtual IMirelModule {
public:
    // Posts the event location in the group; loops when loop is true.
    virtual std::shared_ptr<IAudioState> Play(const std::string& location, const std::string& groupName,
                                              bool loop) = 0;
};

} // namespace MirelFramework::Audio
