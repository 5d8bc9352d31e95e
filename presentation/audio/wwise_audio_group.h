#pragma once
// WwiseAudioGroup: one named group of sounds with its own volume game parameter and its own
// object, which is both the emitter and the listener of the group's sounds.

#include <string>

#include "platform/audio/audio_components.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace MirelFramework::Audio::Wwise {

// A sound group of the audio module.
struct WwiseAudioGroup {
    // Silences the group's sounds at their next volume refresh.
    bool isMute = false;
    // Name of the group's global volume game parameter.
    std::string RTPC_Bus_Volumn;
    std::string Name;
    // The listener component on the group's object.
    engine::Ref<audio::Listener> listener;
    // The group's object, as listener and as emitter.
    engine::Ref<engine::SceneObject> listenerGo;
    engine::Ref<engine::SceneObject> emiterGo;
};

} // namespace MirelFramework::Audio::Wwise
