/*
 * Plays named sound events in named groups and manages the lifetime of their states. OnInitialize
 * must run before OnLoad, which creates the groups under the root object, and the file paths must
 * be set before OnLoad reads them. Play starts a pooled state and queues it in _toAdd; OnUpdate
 * frees finished states that nobody retains, then merges the queue into _states. Volume and mute
 * settings go to the sound engine as named parameters.
 */
#include "presentation/audio/wwise_audio.h"

#include <random>

#include "framework/host/mirel_env.h"
#include "framework/pool/mirel_ref.h"
#include "framework/res/asset_handle.h"
#include "framework/res/imirel_res.h"
#include "platform/assets/scene_template.h"
#include "platform/audio/audio_components.h"
#include "platform/audio/sound_engine.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"

namespace MirelFramework::Audio::Wwise {

namespace {

// The generator is seeded once, on first use. Ids run from 1 to 999 inclusive, so 0 is not drawn.
std::uint32_t RandomListenerId() {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<std::uint32_t>(1, 999)(random);
}

} // namespace

void WwiseAudio::RegisterTemplateComponents() {
    assets::RegisterTemplateComponent<audio::Initializer>("AudioInitializer");
}

void WwiseAudio::OnInitialize(MirelEnv* env) {
    MirelBaseModule::OnInitialize(env);
    _mirelRes = env->GetModule<IMirelRes>();
    engine::Assert(_mirelRes != nullptr, "Env not provide a IMirelRes Module");
    _root = engine::SceneObject::Create(ModuleName(), env->Root()).get();
}

void WwiseAudio::SetWwiseFilePath(std::string templatePath, std::string bankFilePath) {
    TemplatePath = std::move(templatePath);
    BankPath = std::move(bankFilePath);
}

void WwiseAudio::OnLoad() {
    // The template is optional here: an empty path, or an asset that is not a scene object, leaves
    // _initializer unset.
    if (_mirelRes != nullptr && !TemplatePath.empty()) {
        auto handle = _mirelRes->LoadAsset(TemplatePath, AssetLoadType::Main);
        handle->LoadSync();
        if (auto tpl = std::dynamic_pointer_cast<engine::SceneObject>(handle->AssetObject())) {
            _initializer = engine::Instantiate(*tpl);
            engine::Player::Get().DontDestroyOnLoad(*_initializer);
        }
    }
    // Outside the editor both paths are required, and the bank path is registered with the sound
    // engine; in the editor this block is skipped.
    if (!engine::Application::IsEditor()) {
        engine::Assert(!TemplatePath.empty(), "[" + ModuleName() + "] TemplatePath is not set");
        engine::Assert(!BankPath.empty(), "[" + ModuleName() + "] BankPath is not set");
        audio::SoundEngine::AddBasePath(BankPath);
    }
    AddGroup("Music", "rtpc_bgm_volume");
    AddGroup("Effect", "rtpc_sfx_volume");
}

// A name that already exists is ignored, which keeps group names unique. One scene object serves
// as both listener and emitter, with default listeners switched off.
void WwiseAudio::AddGroup(const std::string& name, const std::string& rtpc) {
    if (FindGroup(name) != nullptr) {
        return;
    }
    auto group = std::make_shared<WwiseAudioGroup>();
    group->Name = name;
    group->RTPC_Bus_Volumn = rtpc;
    auto go = engine::SceneObject::Create(name, _root.Get());
    auto* listener = go->AddComponent<audio::Listener>();
    listener->SetIsDefaultListener(false);
    listener->SetListenerId(RandomListenerId());
    auto* gameObj = go->GetOrAddComponent<audio::GameObj>();
    gameObj->SetIsEnvironmentAware(false);
    gameObj->SetUseDefaultListeners(false);
    group->listener = listener;
    group->listenerGo = go.get();
    group->emiterGo = go.get();
    _audioGroups.push_back(std::move(group));
}

// Returns a borrowed pointer, or null for an unknown name. The group is held by a shared_ptr, so
// the pointer survives growth of the list.
WwiseAudioGroup* WwiseAudio::FindGroup(const std::string& name) const {
    for (const auto& group : _audioGroups) {
        if (group->Name == name) {
            return group.get();
        }
    }
    return nullptr;
}

std::shared_ptr<IAudioState> WwiseAudio::Play(const std::string& evtName, const std::string& groupName,
                                              std::shared_ptr<AudioParams> param) {
    if (!param) {
        param = MirelRef::Spawn<AudioParams>();
    }
    auto state = MirelRef::Spawn<WwiseAudioState>();
    std::shared_ptr<WwiseAudioGroup> group;
    for (const auto& g : _audioGroups) {
        if (g->Name == groupName) {
            group = g;
        }
    }
    // Setup hands over the event, parameters and group, and must come before Start. It also runs
    // with an empty group, so the caller still gets a state back.
    state->Setup(evtName, std::move(param), group);
    if (!group) {
        // Never posted and already finished: it joins the live list now, so the next pass frees it.
        engine::Log::Error("there is no group named " + groupName);
        _states.push_back(state);
        return state;
    }
    state->Start();
    // The state waits in the queue until the next OnUpdate; before that, StopEffect does not find
    // it because it searches only _states.
    _toAdd.push_back(state);
    return state;
}

std::shared_ptr<IAudioState> WwiseAudio::Play(const std::string& evtName, const std::string& groupName,
                                              bool loop) {
    auto param = MirelRef::Spawn<AudioParams>();
    param->IsLoop = loop;
    return Play(evtName, groupName, std::move(param));
}

void WwiseAudio::OnUpdate(float deltaTime) {
    (void)deltaTime;
    // Entries from tail onwards are to be freed. With A, B, C, D and only B finished, B and D
    // swap, giving A, D, C and then B with tail 3. The index stays put so that D is checked next.
    // The order of live states is not kept.
    std::size_t tail = _states.size();
    for (std::size_t i = 0; i < tail;) {
        const auto& state = _states[i];
        if (state->IsFinish() && state->RefCnt() == 0) {
            std::swap(_states[i], _states[--tail]);
            continue;
        }
        ++i;
    }
    // The finished states are copied out before the resize drops them from the list, then released
    // to the pool.
    _toRemove.assign(_states.begin() + static_cast<std::ptrdiff_t>(tail), _states.end());
    _states.resize(tail);
    MirelRef::Release(_toRemove);
    _toRemove.clear();
    // Queued states join after the sweep, so a new sound is first considered for freeing in the
    // following update.
    _states.insert(_states.end(), _toAdd.begin(), _toAdd.end());
    _toAdd.clear();
}

// Stops every listed state with this event name, in whichever group it plays. The states stay in
// the list until OnUpdate frees them.
void WwiseAudio::StopEffect(const std::string& evtName) {
    for (const auto& state : _states) {
        if (state->EvtName() == evtName) {
            state->Stop();
        }
    }
}

void WwiseAudio::MuteGroup(const std::string& groupName, bool isMute) {
    WwiseAudioGroup* group = FindGroup(groupName);
    if (group == nullptr) {
        engine::Log::Error("there is no group named " + groupName);
        return;
    }
    group->isMute = isMute;
    // Muting writes 0 and unmuting writes 100, whatever the parameter held before; a level of 40
    // set through SetRTPCValue is not restored.
    audio::SoundEngine::SetRTPCValue(group->RTPC_Bus_Volumn, isMute ? 0.0f : 100.0f);
}

void WwiseAudio::SetRTPCValue(const std::string& key, float value) {
    audio::SoundEngine::SetRTPCValue(key, value);
}

void WwiseAudio::Suspend() {
    audio::SoundEngine::Suspend(false);
}

void WwiseAudio::Wakeup() {
    audio::SoundEngine::WakeupFromSuspend();
}

} // namespace MirelFramework::Audio::Wwise
