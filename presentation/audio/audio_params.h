#pragma once
// AudioParams: how one sound is played; pooled, owned by the state it is given to.

#include "framework/pool/iref.h"

namespace MirelFramework::Audio {

// Play parameters of one sound.
class AudioParams : public IRef {
public:
    // Reposts the event when it ends.
    bool IsLoop = false;
    // Start offset in seconds; 0 plays from the start.
    float Time = 0.0f;
    // Carried for scripts; the playing state does not use it.
    float Volumn = 0.0f;
    // Plays of a looping sound; 0 or less repeats until stopped.
    int Times = 0;
    // Carried for scripts; the playing state does not use it.
    float Duration = 0.0f;

    // Back to not looping, time 0, volume 1, unlimited times, no duration.
    void OnRelease() override;
};

} // namespace MirelFramework::Audio
