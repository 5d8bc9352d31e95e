#pragma once
// AudioChannel: a two-dimensional clip player on its object, over the engine's audio source.

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace MirelFramework::Audio {

// Holds one fully two-dimensional audio source.
class AudioChannel : public engine::CloneableComponent<AudioChannel> {
public:
    // Adds an audio source to the object when it has none and makes it two-dimensional.
    void Initialize();
    // Clears the source's clip and stops it.
    void Reset();
    audio::AudioSource* Source() const { return _source.Get(); }

private:
    engine::Ref<audio::AudioSource> _source;
};

} // namespace MirelFramework::Audio
