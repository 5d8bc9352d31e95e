// Script access to the audio module, its play parameters and the handles of posted sounds.

#include <memory>
#include <string>

#include "framework/pool/iref.h"
#include "framework/pool/mirel_ref.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/type_registry.h"
#include "platform/script/binding.h"
#include "presentation/audio/audio_params.h"
#include "presentation/audio/wwise_audio.h"
#include "presentation/audio/wwise_audio_group.h"
#include "presentation/audio/wwise_audio_state.h"

// Registers the audio classes under the names scripts use. A script fills in an AudioParams,
// passes it to Play on the module and gets back a state, through which it can pause, stop or query
// that sound. Groups are exposed for reading, while muting them goes through the module. The name
// strings, including the spelling Volumn, are what scripts refer to, so changing one breaks the
// scripts that use it.
NIB_SCRIPT_BINDINGS(RegisterAudioBindings) {
    using namespace MirelFramework::Audio;
    using namespace MirelFramework::Audio::Wwise;
    // Scripts may also take play parameters from their pool by this name (MirelRef.Spawn).
    engine::TypeRegistry::Register<AudioParams, MirelFramework::IRef>("MirelFramework.Audio.AudioParams");
    // Objects created by a script come from the same pool as those spawned in C++. The fields are
    // plain read and write access with no checks, so they should be set before the object is
    // passed to Play.
    script::Class<AudioParams>("MirelFramework.Audio.AudioParams")
        .Base<MirelFramework::IRef>()
        .Factory([] { return MirelFramework::MirelRef::Spawn<AudioParams>(); })
        .Field("IsLoop", &AudioParams::IsLoop)
        .Field("Time", &AudioParams::Time)
        .Field("Volumn", &AudioParams::Volumn)
        .Field("Times", &AudioParams::Times)
        .Field("Duration", &AudioParams::Duration);
    // The fields are read-only because setting isMute alone would not silence anything; MuteGroup
    // sets the flag and the bus parameter together.
    script::Class<WwiseAudioGroup>("MirelFramework.Audio.Wwise.WwiseAudioGroup")
        .ReadOnlyField("Name", &WwiseAudioGroup::Name)
        .ReadOnlyField("isMute", &WwiseAudioGroup::isMute)
        .ReadOnlyField("RTPC_Bus_Volumn", &WwiseAudioGroup::RTPC_Bus_Volumn);

    // A state crosses as the class it is: WwiseAudioState for this module.
    script::Class<IAudioState>("MirelFramework.Audio.IAudioState");
    // A script that keeps a state should call Retain and later Release. The module's update
    // returns a finished state to the pool once RefCnt is 0, after which the object may serve
    // another sound. Volumn is the only property here with a setter.
    script::Class<WwiseAudioState>("MirelFramework.Audio.Wwise.WwiseAudioState")
        .Base<IAudioState>()
        .Base<MirelFramework::IRef>()
        .Method("Retain", &WwiseAudioState::Retain)
        .Method("Release", &WwiseAudioState::Release)
        .Method("Stop", &WwiseAudioState::Stop)
        .Method("Pause", &WwiseAudioState::Pause)
        .Method("Mute", &WwiseAudioState::Mute)
        .Property("Volumn", &WwiseAudioState::Volumn, &WwiseAudioState::SetVolumn)
        .Method("RefreshVolumn", &WwiseAudioState::RefreshVolumn)
        .Property("PlayedTimes", &WwiseAudioState::PlayedTimes)
        .Property("EvtName", [](WwiseAudioState& s) { return s.EvtName(); })
        .Property("IsPause", &WwiseAudioState::IsPause)
        .Property("IsFinish", &WwiseAudioState::IsFinish)
        .Property("PlayingId", &WwiseAudioState::PlayingId)
        .Property("RefCnt", &WwiseAudioState::RefCnt)
        .Property("Params", [](WwiseAudioState& s) { return s.Params(); })
        .Property("Group", [](WwiseAudioState& s) { return s.Group(); });

    // The interface has a single Play, so a plain member pointer is enough. WwiseAudio has two
    // overloads, so its bindings use lambdas to pick one: the third argument is either a parameter
    // object or a loop flag.
    script::Class<IMirelAudio>("MirelFramework.Audio.IMirelAudio")
        .Base<MirelFramework::IMirelModule>()
        .Method("Play", &IMirelAudio::Play);
    // Its own Play overload hides the interface's, as in C++: both forms are bound here.
    script::Class<WwiseAudio>("MirelFramework.Audio.Wwise.WwiseAudio")
        .Base<MirelFramework::MirelBaseModule>()
        .Base<IMirelAudio>()
        .Method("SetWwiseFilePath", &WwiseAudio::SetWwiseFilePath)
        .Field("TemplatePath", &WwiseAudio::TemplatePath)
        .Field("BankPath", &WwiseAudio::BankPath)
        .Method(
            "Play",
            [](WwiseAudio& m, const std::string& evtName, const std::string& groupName,
               std::shared_ptr<AudioParams> param) { return m.Play(evtName, groupName, std::move(param)); })
        .Method("Play", [](WwiseAudio& m, const std::string& evtName, const std::string& groupName,
                           bool loop) { return m.Play(evtName, groupName, loop); })
        .Method("StopEffect", &WwiseAudio::StopEffect)
        .Method("MuteGroup", &WwiseAudio::MuteGroup)
        .Method("SetRTPCValue", &WwiseAudio::SetRTPCValue)
        .Method("Suspend", &WwiseAudio::Suspend)
        .Method("Wakeup", &WwiseAudio::Wakeup);
}
