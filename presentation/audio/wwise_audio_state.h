#pragma once
// WwiseAudioState: one posted sound event, pooled through MirelRef. It handles looping with a
// repeat limit, seeking to the start offset, pausing, muting, volume and stopping; the module
// releases it at the first pass at which it is finished and not retained.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/pool/iref.h"
#include "platform/audio/sound_engine.h"
#include "presentation/audio/audio_params.h"
#include "presentation/audio/imirel_audio.h"
#include "presentation/audio/wwise_audio_group.h"

namespace MirelFramework::Audio::Wwise {

// The handle of one posted sound.
class WwiseAudioState : public IAudioState,
                        public IRef,
                        public std::enable_shared_from_this<WwiseAudioState> {
public:
    // The external-source list given when reposting a loop.
    static const std::vector<audio::ExternalSourceInfo> EmptyInfoArray;

    // Gives the state its event, parameters (now owned by the state) and group; used by the module.
    void Setup(std::string evtName, std::shared_ptr<AudioParams> params,
               std::shared_ptr<WwiseAudioGroup> group);
    // Posts the event, seeks to the start offset and refreshes the volume; used by the module.
    void Start();

    // Keeps a finished state alive until the matching Release.
    void Retain() { ++RefCnt_; }
    // Undoes one Retain; never goes below zero.
    void Release();
    // Stops the event and marks the state finished; nothing when finished.
    void Stop();
    // Pauses (true) or resumes (false) the event.
    void Pause(bool isPause);
    // Silences this sound alone; ignored when finished.
    void Mute(bool isMute);
    // The state's own volume factor (1 at reset); setting it refreshes the bus volume.
    float Volumn() const { return _volumn; }
    void SetVolumn(float volumn);
    // Sets the group's bus volume from the mute flags and the volume factor.
    void RefreshVolumn();

    int PlayedTimes() const { return _playedTimes; }
    const std::string& EvtName() const { return EvtName_; }
    bool IsPause() const { return IsPause_; }
    bool IsFinish() const { return _isFinished; }
    std::uint32_t PlayingId() const { return PlayingId_; }
    int RefCnt() const { return RefCnt_; }
    const std::shared_ptr<AudioParams>& Params() const { return Params_; }
    const std::shared_ptr<WwiseAudioGroup>& Group() const { return Group_; }

    // Gives the parameters back to their pool and resets every field.
    void OnRelease() override;

private:
    void OnEvent(audio::CallbackType type, const audio::CallbackInfo& info);
    // Marks the state finished, with a warning, when the last post failed (playing id 0).
    bool FinishIfNotPosted();
    audio::EventCallback Callback();
    audio::GameObjectId Emitter() const;

    float _volumn = 1.0f;
    int _playedTimes = 0;
    bool _isFinished = true;
    bool _isStateMute = false;
    std::uint32_t PlayingId_ = 0;
    int RefCnt_ = 0;
    std::string EvtName_;
    bool IsPause_ = false;
    std::shared_ptr<AudioParams> Params_;
    std::shared_ptr<WwiseAudioGroup> Group_;
};

} // namespace MirelFramework::Audio::Wwise
