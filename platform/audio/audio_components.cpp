/*
 * Connects scene components to the sound engine, using the scene object's own id as the audio id.
 * Setters store their value and pass it on at once if the component has an owner; otherwise Awake
 * passes on what was stored. The initializer's LateUpdate drives rendering, which is what makes
 * posted events end.
 */
#include "platform/audio/audio_components.h"

#include "platform/engine/scene_object.h"

namespace audio {

GameObjectId IdOf(const engine::SceneObject& object) {
    return static_cast<GameObjectId>(object.Id());
}

void Initializer::Awake() {
    SoundEngine::Init();
}

void Initializer::LateUpdate() {
    SoundEngine::RenderAudio();
}

void GameObj::SetIsEnvironmentAware(bool aware) {
    environmentAware_ = aware;
    if (HasOwner()) {
        SoundEngine::SetEmitterOptions(IdOf(Owner()), useDefaultListeners_, environmentAware_);
    }
}

void GameObj::SetUseDefaultListeners(bool use) {
    useDefaultListeners_ = use;
    if (HasOwner()) {
        SoundEngine::SetEmitterOptions(IdOf(Owner()), useDefaultListeners_, environmentAware_);
    }
}

void GameObj::Awake() {
    // Registration comes first because SetEmitterOptions refuses an unknown id.
    SoundEngine::RegisterGameObj(IdOf(Owner()), Owner().Name());
    SoundEngine::SetEmitterOptions(IdOf(Owner()), useDefaultListeners_, environmentAware_);
}

void GameObj::OnDestroy() {
    SoundEngine::UnregisterGameObj(IdOf(Owner()));
}

void Listener::SetListenerId(std::uint32_t id) {
    listenerId_ = id;
    Apply();
}

void Listener::SetIsDefaultListener(bool isDefault) {
    isDefault_ = isDefault;
    Apply();
}

void Listener::Awake() {
    // AddListener fails for an unregistered object, and GameObj is what registers it.
    Owner().GetOrAddComponent<GameObj>();
    Apply();
}

void Listener::Apply() {
    if (HasOwner()) {
        SoundEngine::AddListener(IdOf(Owner()), listenerId_, isDefault_);
    }
}

} // namespace audio
