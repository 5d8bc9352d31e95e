#pragma once
// WwiseAudio: the audio module ("MirelWwiseAudio", not loaded by the host). Scripts give it the
// initializer template and the sound-bank folder, then load it; it plays named events in the
// groups "Music" (game parameter "rtpc_bgm_volume") and "Effect" ("rtpc_sfx_volume").
//
// Owns: its root object (a child of the host's root) with one object per group, the instance of
// the initializer template, and the live states. Each frame: returns finished, unretained states
// to their pool, then takes in the states posted since the last pass. Shutdown: nothing.

#include <memory>
#include <string>
#include <vector>

#include "framework/host/mirel_base_module.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"
#include "presentation/audio/audio_params.h"
#include "presentation/audio/imirel_audio.h"
#include "presentation/audio/wwise_audio_group.h"
#include "presentation/audio/wwise_audio_state.h"

namespace MirelFramework {
class IMirelRes;
}

namespace MirelFramework::Audio::Wwise {

// The audio module over the interactive-audio middleware.
class WwiseAudio : public MirelBaseModule, public IMirelAudio {
public:
    WwiseAudio() { SetAutoLoad(false); }

    std::string ModuleName() const override { return "MirelWwiseAudio"; }
    // Makes the middleware's initializer usable in templates as "AudioInitializer".
    static void RegisterTemplateComponents();
    // Stores the host, takes the resource module and makes the root object.
    void OnInitialize(MirelEnv* env) override;

    // Sets the initializer template's asset path and the sound-bank folder.
    void SetWwiseFilePath(std::string templatePath, std::string bankFilePath);
    // Posts evtName in the group with params (owned by the state from now on; null: new ones).
    std::shared_ptr<IAudioState> Play(const std::string& evtName, const std::string& groupName,
                                      std::shared_ptr<AudioParams> param);
    std::shared_ptr<IAudioState> Play(const std::string& evtName, const std::string& groupName,
                                      bool loop) override;
    // Stops every live state of the event; sounds posted since the last pass are not affected.
    void StopEffect(const std::string& evtName);
    // Mutes or unmutes a group; its game parameter goes to 0 or 100.
    void MuteGroup(const std::string& groupName, bool isMute);
    // Sets a global game parameter.
    void SetRTPCValue(const std::string& key, float value);
    // Suspends the middleware without rendering.
    void Suspend();
    void Wakeup();

    // Asset path of the middleware's initializer template.
    std::string TemplatePath;
    // Folder of the sound banks on the device.
    std::string BankPath;

    // Test views.
    const std::vector<std::shared_ptr<WwiseAudioGroup>>& Groups() const { return _audioGroups; }
    const std::vector<std::shared_ptr<WwiseAudioState>>& States() const { return _states; }
    engine::SceneObject* RootObject() const { return _root.Get(); }

protected:
    void OnLoad() override;
    void OnUpdate(float deltaTime) override;

private:
    WwiseAudioGroup* FindGroup(const std::string& name) const;
    void AddGroup(const std::string& name, const std::string& rtpc);

    std::vector<std::shared_ptr<WwiseAudioGroup>> _audioGroups;
    std::vector<std::shared_ptr<WwiseAudioState>> _states;
    std::vector<std::shared_ptr<WwiseAudioState>> _toAdd;
    std::vector<std::shared_ptr<WwiseAudioState>> _toRemove;
    IMirelRes* _mirelRes = nullptr;
    engine::Ref<engine::SceneObject> _root;
    // The instance of the initializer template, kept across scene loads.
    std::shared_ptr<engine::SceneObject> _initializer;
};

} // namespace MirelFramework::Audio::Wwise
