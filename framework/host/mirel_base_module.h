#pragma once
// Base of the framework's modules: loads once, forwards Update to OnUpdate and reads as shut
// down inside its own OnShutdown.

#include "framework/host/imirel_module.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace MirelFramework {

class MirelBaseModule : public virtual IMirelModule {
public:
    engine::SceneObject* SceneOwner() const override { return sceneOwner_.Get(); }
    void SetSceneOwner(engine::SceneObject* owner) { sceneOwner_ = owner; }
    bool AutoLoad() const override { return autoLoad_; }
    MirelEnv* Env() const override { return env_; }
    bool IsShutDown() const { return isShutDown_; }
    bool IsLoaded() const { return isLoaded_; }

    // Stores the host; overrides call the base first.
    void OnInitialize(MirelEnv* env) override { env_ = env; }
    // Calls OnLoad once; IsLoaded is set after OnLoad returns.
    void Load() override {
        if (isLoaded_) {
            return;
        }
        OnLoad();
        isLoaded_ = true;
    }
    void Update(float deltaTime) override { OnUpdate(deltaTime); }
    // Marks the module shut down, then calls OnShutdown.
    void Shutdown() override {
        isShutDown_ = true;
        OnShutdown();
    }

protected:
    virtual void OnLoad() {}
    virtual void OnShutdown() {}
    virtual void OnUpdate(float deltaTime) { (void)deltaTime; }
    void SetIsLoaded(bool loaded) { isLoaded_ = loaded; }
    void SetAutoLoad(bool autoLoad) { autoLoad_ = autoLoad; }

    MirelEnv* env_ = nullptr;

private:
    engine::Ref<engine::SceneObject> sceneOwner_;
    bool isShutDown_ = false;
    bool isLoaded_ = false;
    bool autoLoad_ = true;
};

} // namespace MirelFramework
