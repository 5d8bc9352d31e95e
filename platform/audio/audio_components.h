#pragma once
// The middleware's scene components: the initializer that starts the sound engine and renders
// it once per frame, the per-object game-object registration, and the listener.

#include <cstdint>

#include "platform/audio/sound_engine.h"
#include "platform/engine/component.h"

namespace audio {

// The audio id of a scene object.
GameObjectId IdOf(const engine::SceneObject& object);

// Starts the sound engine when it wakes and renders it after each frame's updates.
class Initializer : public engine::CloneableComponent<Initializer> {
protected:
    void Awake() override;
    void LateUpdate() override;
};

// Registers its object with the sound engine while it lives.
class GameObj : public engine::CloneableComponent<GameObj> {
public:
    // Whether the object takes part in environments (reverb zones).
    bool IsEnvironmentAware() const { return environmentAware_; }
    void SetIsEnvironmentAware(bool aware);
    // Whether the object is heard through the default listeners.
    bool UseDefaultListeners() const { return useDefaultListeners_; }
    void SetUseDefaultListeners(bool use);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool environmentAware_ = true;
    bool useDefaultListeners_ = true;
};

// Makes its object a listener (adding a GameObj when missing).
class Listener : public engine::CloneableComponent<Listener> {
public:
    std::uint32_t ListenerId() const { return listenerId_; }
    // A listener id from 1 up; applied at once when awake.
    void SetListenerId(std::uint32_t id);
    bool IsDefaultListener() const { return isDefault_; }
    void SetIsDefaultListener(bool isDefault);

protected:
    void Awake() override;

private:
    void Apply();

    std::uint32_t listenerId_ = 1;
    bool isDefault_ = true;
};

} // namespace audio
