#pragma once
// AudioSource: the engine's plain clip player on a scene object. It plays nothing; it keeps its
// clip name, its spatial blend and whether it was told to play.

#include <string>

#include "platform/engine/component.h"

namespace audio {

// A clip player component.
class AudioSource : public engine::CloneableComponent<AudioSource> {
public:
    // Name of the clip; empty for none.
    std::string clip;
    // 0 is fully two-dimensional, 1 fully three-dimensional.
    float spatialBlend = 1.0f;

    void Play() { isPlaying_ = !clip.empty(); }
    void Stop() { isPlaying_ = false; }
    bool IsPlaying() const { return isPlaying_; }

private:
    bool isPlaying_ = false;
};

} // namespace audio
