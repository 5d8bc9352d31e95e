/*
 * Drives one sound event from post to finish. Setup must run before Start, which posts the stored
 * event name on the group's object; the middleware then reports the end of the event through
 * Callback to OnEvent, which either posts the event again or calls Stop. The finished flag ties
 * these together: Stop, Mute and OnEvent do nothing on a finished state, and OnRelease resets the
 * fields for the next use.
 */
#include "presentation/audio/wwise_audio_state.h"

#include "framework/pool/mirel_ref.h"
#include "platform/engine/log.h"

namespace MirelFramework::Audio::Wwise {

namespace {

constexpr auto kEndOfEvent = static_cast<std::uint32_t>(audio::CallbackType::EndOfEvent);

const char* ResultName(audio::Result result) {
    switch (result) {
    case audio::Result::Success:
        return "Success";
    case audio::Result::Fail:
        return "Fail";
    case audio::Result::InvalidId:
        return "InvalidID";
    case audio::Result::BankNotLoaded:
        return "BankNotLoaded";
    }
    return "Unknown";
}

} // namespace

const std::vector<audio::ExternalSourceInfo> WwiseAudioState::EmptyInfoArray;

void WwiseAudioState::Setup(std::string evtName, std::shared_ptr<AudioParams> params,
                            std::shared_ptr<WwiseAudioGroup> group) {
    EvtName_ = std::move(evtName);
    Params_ = std::move(params);
    Group_ = std::move(group);
}

audio::GameObjectId WwiseAudioState::Emitter() const {
    engine::SceneObject* go = Group_ ? Group_->emiterGo.Get() : nullptr;
    return go == nullptr ? audio::kGlobalObject : audio::IdOf(*go);
}

// The state must be held by a shared_ptr: otherwise weak_from_this gives an empty handle and no
// event reaches OnEvent.
audio::EventCallback WwiseAudioState::Callback() {
    // A weak handle, so an event that outlives its state (pools cleared) calls nothing.
    return [weak = weak_from_this()](audio::CallbackType type, const audio::CallbackInfo& info) {
        if (auto self = weak.lock()) {
            self->OnEvent(type, info);
        }
    };
}

void WwiseAudioState::Start() {
    // Cleared before the post, because OnEvent and Stop ignore a finished state.
    _isFinished = false;
    PlayingId_ = audio::SoundEngine::PostEvent(EvtName_, Emitter(), kEndOfEvent, Callback());
    if (FinishIfNotPosted()) {
        return;
    }
    if (Params_ && Params_->Time != 0.0f) {
        // Truncates to whole milliseconds: a Time of 1.5 seeks to 1500. Repeats posted by OnEvent
        // do not seek again.
        const int ms = static_cast<int>(Params_->Time * 1000.0f);
        const audio::Result result = audio::SoundEngine::SeekOnEvent(EvtName_, Emitter(), ms, PlayingId_);
        engine::Log::Info(std::string("SeekOnEvent ") + EvtName_ + " " + std::to_string(ms) +
                          " ms: " + ResultName(result));
    }
    RefreshVolumn();
}

void WwiseAudioState::OnEvent(audio::CallbackType type, const audio::CallbackInfo& info) {
    // Only the end of the event this use posted counts; an earlier use's id is stale.
    if (type != audio::CallbackType::EndOfEvent || _isFinished || info.playingId != PlayingId_) {
        return;
    }
    if (!Params_ || !Params_->IsLoop) {
        Stop();
        return;
    }
    // Counts the finished plays of a loop: with Times at 3 the first two ends post again and the
    // third stops. Times of zero or less sets no limit.
    ++_playedTimes;
    if (Params_->Times > 0 && _playedTimes >= Params_->Times) {
        Stop();
        return;
    }
    // The returned id must be stored, since OnEvent compares it with the id of the next end.
    PlayingId_ = audio::SoundEngine::PostEvent(EvtName_, Emitter(), kEndOfEvent, Callback(), EmptyInfoArray,
                                               PlayingId_);
    FinishIfNotPosted();
}

bool WwiseAudioState::FinishIfNotPosted() {
    if (PlayingId_ != audio::kInvalidPlayingId) {
        return false;
    }
    // Nothing plays, so no end of event will ever come: finish now, and the module frees the state.
    engine::Log::Warning("WwiseAudioState: posting \"" + EvtName_ + "\" failed; the sound is finished");
    _isFinished = true;
    return true;
}

void WwiseAudioState::Release() {
    if (RefCnt_ <= 0) {
        engine::Log::Warning("WwiseAudioState " + EvtName_ + " released more often than retained");
        return;
    }
    --RefCnt_;
}

void WwiseAudioState::Stop() {
    if (_isFinished) {
        return;
    }
    audio::SoundEngine::ExecuteActionOnEvent(EvtName_, audio::ActionOnEvent::Stop, Emitter(), 0,
                                             audio::CurveInterpolation::Constant, PlayingId_);
    // With the callback cancelled and the flag set, the end of a stopped sound cannot start
    // another repeat.
    audio::SoundEngine::CancelEventCallback(PlayingId_);
    _isFinished = true;
}

void WwiseAudioState::Pause(bool isPause) {
    IsPause_ = isPause;
    audio::SoundEngine::ExecuteActionOnEvent(
        EvtName_, isPause ? audio::ActionOnEvent::Pause : audio::ActionOnEvent::Resume, Emitter(), 0,
        audio::CurveInterpolation::Constant, PlayingId_);
}

void WwiseAudioState::Mute(bool isMute) {
    if (_isFinished) {
        return;
    }
    _isStateMute = isMute;
    RefreshVolumn();
}

void WwiseAudioState::SetVolumn(float volumn) {
    _volumn = volumn;
    RefreshVolumn();
}

void WwiseAudioState::RefreshVolumn() {
    if (!Group_) {
        return;
    }
    // Either mute flag gives 0. With neither set, a volume factor of 0.5 sends 0.7 * 0.5 = 0.35.
    float value = 0.0f;
    if (!_isStateMute) {
        value = Group_->isMute ? 0.0f : 0.7f;
    }
    const audio::GameObjectId go = Emitter();
    audio::SoundEngine::SetGameObjectOutputBusVolume(go, go, value * _volumn);
}

// Returns the parameters to their pool before dropping the pointer. Leaving the state finished
// makes Stop and late events harmless no-ops until the next Start.
void WwiseAudioState::OnRelease() {
    MirelRef::Release(Params_);
    Params_.reset();
    Group_.reset();
    _volumn = 1.0f;
    _playedTimes = 0;
    _isFinished = true;
    _isStateMute = false;
    PlayingId_ = 0;
    RefCnt_ = 0;
    EvtName_.clear();
    IsPause_ = false;
}

} // namespace MirelFramework::Audio::Wwise
