#pragma once
// The engine's animation clips as the game code sees them: an asset with a name, a length, a wrap
// mode and a looping flag. Nothing samples them here: the clip playables that play them and the
// mixer that blends them record what they were asked to do (animation_mixer_playable.h).

#include <string>
#include <utility>

#include "platform/anim/animation_curve.h"
#include "platform/engine/object.h"

namespace engine {

class AnimationClip : public Object {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float clipLength, WrapMode mode = WrapMode::Default, bool looping = false)
        : Object(std::move(name)), length(clipLength), wrapMode(mode), isLooping(looping) {}

    // Seconds.
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Default;
    // The clip's own loop setting (apart from the wrap mode).
    bool isLooping = false;
};

} // namespace engine
