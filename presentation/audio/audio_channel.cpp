/*
 * Keeps a reference to one audio source on the owning object. Initialize reuses an existing
 * source, and Reset does nothing until a source is held.
 */
#include "presentation/audio/audio_channel.h"

#include "platform/engine/scene_object.h"

namespace MirelFramework::Audio {

void AudioChannel::Initialize() {
    audio::AudioSource* source = Owner().GetOrAddComponent<audio::AudioSource>();
    source->spatialBlend = 0.0f;
    _source = source;
}

void AudioChannel::Reset() {
    if (audio::AudioSource* source = _source.Get()) {
        source->clip.clear();
        source->Stop();
    }
}

} // namespace MirelFramework::Audio
