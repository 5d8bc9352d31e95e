/*
 * Restores neutral play settings on release, so a pooled object carries nothing into its next use.
 */
#include "presentation/audio/audio_params.h"

namespace MirelFramework::Audio {

void AudioParams::OnRelease() {
    IsLoop = false;
    Time = 0.0f;
    Volumn = 1.0f;
    Times = -1;
    Duration = -1.0f;
}

} // namespace MirelFramework::Audio
