#pragma once
// The module contract: a service registered on a host under an interface type.

#include <string>

namespace engine {
class SceneObject;
}

namespace MirelFramework {

class MirelEnv;

class IMirelModule {
public:
    virtual ~IMirelModule() = default;

    // Scene object owning the module; null unless a module sets it.
    virtual engine::SceneObject* SceneOwner() const = 0;
    // Fixed name used in log lines.
    virtual std::string ModuleName() const = 0;
    // True when the host loads the module during Initialize.
    virtual bool AutoLoad() const = 0;
    // The host, known after OnInitialize.
    virtual MirelEnv* Env() const = 0;
    virtual void OnInitialize(MirelEnv* env) = 0;
    virtual void Load() = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void Shutdown() = 0;
};

} // namespace MirelFramework
